/*
 * Runs FcInit on its own thread; joinable() lets wait() be called twice.
 */
#include "platform/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

FontConfigLoad::FontConfigLoad() : m_worker([] { FcInit(); }) {}

FontConfigLoad::~FontConfigLoad() { wait(); }

void FontConfigLoad::wait()
{
    if (m_worker.joinable())
        m_worker.join();
}
