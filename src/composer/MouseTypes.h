#pragma once

#include <array>

namespace Composer {

// The mouse types the controller can emulate, in the order of their lists: list 0 ("2 button") A1 to
// A5, list 1 ("3 button") B1 to B10, list 2 ("Logitech") C1 to C10. Each names the throttle button that
// stands for the mouse's left, middle and right button, or "n/a".
inline constexpr const char* kNoButton = "n/a";
inline constexpr int kMouseLists = 3;
inline constexpr char kMouseLetters[kMouseLists] = {'A', 'B', 'C'};
inline constexpr int kMouseListLength[kMouseLists] = {5, 10, 10};

struct MouseType {
    int list;
    char letter;
    int number; // 1 to 10: the code is the letter and this number
    const char* left;
    const char* middle;
    const char* right;
};

namespace detail {

struct ButtonPair {
    const char* first;
    const char* second;
};
// Every list runs through these five pairs: the two-button list as left and right, the others as left and
// middle, rows 6 to 10 of the three-button lists adding the right button on T3.
inline constexpr ButtonPair kMousePairs[5] = {
    {"T1", "T6"}, {"T6", "T1"}, {"T1", kNoButton}, {"T6", kNoButton}, {kNoButton, kNoButton},
};

constexpr std::array<MouseType, 25> makeMouseTypes()
{
    std::array<MouseType, 25> t{};
    int n = 0;
    for (int list = 0; list < kMouseLists; ++list)
        for (int row = 0; row < kMouseListLength[list]; ++row) {
            const ButtonPair& p = kMousePairs[row % 5];
            if (list == 0)
                t[n++] = {list, kMouseLetters[list], row + 1, p.first, kNoButton, p.second};
            else
                t[n++] = {list, kMouseLetters[list], row + 1, p.first, p.second, row < 5 ? kNoButton : "T3"};
        }
    return t;
}

} // namespace detail

inline constexpr std::array<MouseType, 25> kMouseTypes = detail::makeMouseTypes();

// The type at a position of a list, or nullptr.
constexpr const MouseType* mouseType(int list, int row)
{
    for (const MouseType& t : kMouseTypes)
        if (t.list == list && t.number == row + 1)
            return &t;
    return nullptr;
}

} // namespace Composer
