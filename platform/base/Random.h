#pragma once
// The program's random generator: numbers 0..32767 as the C library's rand gives them, from
// one state of the platform, so that a test seeds it and reads a known sequence.

// The next number, 0..32767.
int PlatformRand();
void PlatformSrand(unsigned nSeed);
