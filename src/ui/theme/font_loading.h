#pragma once

#include <future>
#include <thread>

// Reads the system's fonts and adds the icon font on a thread of its own while the start goes
// on. Made before the application, it reads the system's font configuration at once (that needs no
// application); told that the application has been made, it fills the toolkit's font database
// from it and then adds the icon font (registerIconFont), in that order, so the bundled font is
// read after any system copy of its family. wait() returns once both are done; the destructor
// waits too.
//
// What is shared, and how: the application is handed over through the promise (made before it is
// set); the font configuration guards itself; every call into the font database takes the
// database's own lock (its functions are thread-safe); the icon font's family is a function-local
// static, so a caller of the icon font on the interface thread waits for the registration to end;
// the join hands all the thread did back to the waiter. A text measured before wait() is correct,
// only slower; the font cache the added font empties is the thread's own, not the interface's.
class FontLoading {
public:
    FontLoading();
    ~FontLoading();
    FontLoading(const FontLoading &) = delete;
    FontLoading &operator=(const FontLoading &) = delete;

    // The application has been made: the thread may go on to the toolkit's font database.
    void applicationMade();
    // Returns once the fonts are in (or at once when the application was never made).
    void wait();

private:
    void tell(bool applicationMade);

    std::promise<bool> m_application; // whether the thread goes on, set once
    bool m_told = false;
    std::jthread m_thread; // last: it ends before the promise goes
};
