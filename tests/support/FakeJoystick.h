#pragma once

#include "platform/Joystick.h"

#include <functional>
#include <memory>

// Joystick 1 as the test sets it: what the capability and position reads return, and how often the
// device was opened and closed. A window opens it through `opener()` and closes it by letting go.
class FakeJoystick {
public:
    int capsResult = Joystick::NoError;
    JoyCaps caps{JoyCaps::HasZ | JoyCaps::HasR, 4, 4};
    int posResult = Joystick::NoError;
    JoyInfo info;

    int opened = 0;
    int closed = 0;
    int capsReads = 0;
    int posReads = 0;

    bool isOpen() const { return opened > closed; }

    // The factory to put into PlatformServices::openJoystick. The fake must outlive what it opens.
    std::function<std::unique_ptr<Joystick>()> opener()
    {
        return [this] { return std::unique_ptr<Joystick>(new Device(*this)); };
    }

private:
    class Device : public Joystick {
    public:
        explicit Device(FakeJoystick& fake) : m_fake(fake) { ++m_fake.opened; }
        ~Device() override { ++m_fake.closed; }
        int getDevCaps(JoyCaps& caps) override
        {
            ++m_fake.capsReads;
            if (m_fake.capsResult == NoError)
                caps = m_fake.caps;
            return m_fake.capsResult;
        }
        int getPosEx(JoyInfo& info) override
        {
            ++m_fake.posReads;
            if (m_fake.posResult == NoError || m_fake.posResult == Unplugged)
                info = m_fake.info;
            return m_fake.posResult;
        }

    private:
        FakeJoystick& m_fake;
    };
};
