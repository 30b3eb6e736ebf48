#pragma once
// The window and collection classes that the toolbar customisation and the container code
// create by name: listed with the platform's class list at start-up.

constexpr int kProgramClassListCount = 25;
// Their names, in the order they are listed.
extern const char* const kProgramClassListNames[kProgramClassListCount];

// Lists every class of kProgramClassListNames that the program has; listing twice is harmless.
void RegisterProgramClassList();
