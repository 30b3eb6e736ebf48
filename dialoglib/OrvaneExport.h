#pragma once
// An export of the dialog library: a plain C function under its own name.

#define KRVDLG_EXPORT extern "C" __attribute__((visibility("default")))
