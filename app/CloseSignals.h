#pragma once
// The signals that ask a program to end (SIGTERM, SIGINT) as the user's close: the main
// window is sent WM_CLOSE, so the save prompts come as for File > Exit, and the program ends
// when they are answered. A second such signal ends the program at once.

// Blocks both signals in the calling thread and the threads it starts later, and starts the
// thread that waits for them. Call it first in main, before any other thread exists.
void WatchCloseSignals();
// The message the UI thread receives (a thread message, no window) when a signal came.
unsigned int GetCloseSignalMessage();
