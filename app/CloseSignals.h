#pragma once
// The signals that ask a program to end. SIGINT is the user's close: the save prompts come as
// for File > Exit. SIGTERM and SIGHUP come from a session that is ending and waits for no
// answer: every modified document is kept as a recovery copy and the program ends at once.
// No signal handler runs: one thread waits for the signals and posts a message to the UI
// thread. A second such signal ends the program at once.

// Blocks both signals in the calling thread and the threads it starts later, and starts the
// thread that waits for them. Call it first in main, before any other thread exists.
void WatchCloseSignals();
// The message the UI thread receives (a thread message, no window) when a signal came.
unsigned int GetCloseSignalMessage();
// Whether a signal that came (the message's wParam) asks to end without asking the user.
bool IsSessionEndSignal(unsigned long long nSignal);
