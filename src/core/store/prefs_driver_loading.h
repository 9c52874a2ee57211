#pragma once

#include <thread>

// Loads the database driver of the preferences (its plugin and the libraries it needs) on a thread
// of its own, so that opening the preferences a moment later finds it loaded; an opening that
// comes first waits inside the toolkit for the load under way. Made once the application exists;
// the thread has ended when the object goes. The thread makes and drops a connection of its own
// and never touches the preferences' connection, which stays on the thread that opens it.
class PrefsDriverLoading {
public:
    PrefsDriverLoading();

private:
    std::jthread m_thread;
};
