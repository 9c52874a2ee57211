#include "ui/theme/font_loading.h"

#include "ui/theme/icons.h"

#ifdef EVENTS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontLoading::FontLoading()
    : m_thread([application = m_application.get_future()]() mutable {
#ifdef EVENTS_FONTCONFIG
        // Loads the configuration and the font caches the toolkit reads next; the library guards
        // its configuration for use from any thread.
        FcInit();
#endif
        if (application.get())
            registerIconFont(); // reads the system's fonts into the database, then adds ours
    }) {
}

FontLoading::~FontLoading() {
    wait();
}

void FontLoading::applicationMade() {
    tell(true);
}

void FontLoading::wait() {
    tell(false); // nothing more is coming when the application was not made by now
    if (m_thread.joinable())
        m_thread.join();
}

void FontLoading::tell(bool applicationMade) {
    if (m_told)
        return;
    m_told = true;
    m_application.set_value(applicationMade);
}
