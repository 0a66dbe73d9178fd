#pragma once

#include <thread>

// Loads the system's font configuration on a worker while the program builds its first windows, so the
// first text measured finds it loaded instead of loading it on the window thread. The configuration is
// loaded once per process, and a load from two threads at once is safe (the one finished second is
// dropped), so the window thread never waits for the worker.
class FontConfigLoad {
public:
    FontConfigLoad();
    ~FontConfigLoad();
    FontConfigLoad(const FontConfigLoad&) = delete;
    FontConfigLoad& operator=(const FontConfigLoad&) = delete;

    // Waits for the worker; done by the destructor too.
    void wait();

private:
    std::thread m_worker;
};
