#pragma once
// The formula compiler and evaluator: a formula over named variables is compiled
// once into a flat postfix image and evaluated as often as the caller needs.
// One set of module state serves the whole program; the functions are not
// re-entrant and run on the user-interface thread only.
//
// Every caller follows the same road: compile into a 4-byte image to learn the
// size (result kFormulaImageTooSmall with the bytes needed in the first word),
// allocate that many bytes (8-byte aligned, as new and malloc give them),
// compile again, then evaluate.

#include "platform/base/WinTypes.h"

// Results of CompileFormula.
constexpr int kFormulaOk = 0;
constexpr int kFormulaSyntaxError = 1;
constexpr int kFormulaUnpairedParenthesis = 2;
constexpr int kFormulaUnknownFunction = 3;
constexpr int kFormulaUnknownConstant = 4;
constexpr int kFormulaWrongArgumentCount = 5;
constexpr int kFormulaImageTooSmall = 6;

// Results of EvaluateFormula and EvaluateFormulaArgs besides kFormulaOk.
constexpr int kFormulaEvalError = 7;
constexpr int kFormulaEvalNaN = 8;

// The message buffers of both calls hold at least this many bytes.
constexpr int kFormulaMessageSize = 128;
// At most this many variable names and values take part.
constexpr int kFormulaMaxVariables = 100;

// FORMULA_IMAGE: a 16-byte header whose first int32 is the image size in bytes,
// followed by 16-byte entries in postfix order. It lives only in memory: the
// operation entries name routines of the running program.
constexpr int kFormulaHeaderBytes = 16;
constexpr int kFormulaEntryBytes = 16;

// Compiles text (NUL-terminated 8-bit characters) over the blank-separated
// variable names into the image of nImageBytes bytes. message (128 bytes or
// null) receives the error text, pErrorOffset (or null) the byte offset of the
// error in text, -1 when the error has no position.
[[nodiscard]] int CompileFormula(void* pImage, unsigned int nImageBytes, const char* text,
                                 char* message, int* pErrorOffset, const char* names);

// Runs a compiled image with count variable values (at most 100) from an
// array, or from that many double arguments after count.
[[nodiscard]] int EvaluateFormula(const void* pImage, double* pResult, char* message, int count,
                                  const double* values);
[[nodiscard]] int EvaluateFormulaArgs(const void* pImage, double* pResult, char* message,
                                      int count, ...);

// Evaluates a compiled image at nPoints points in one call: point i takes
// variable k from pVariableArrays[k][i] for k below nVariables (at most 100);
// a null array, like a variable beyond nVariables, keeps the value its slot
// holds. Each point's result (pResults[i]) and code (pCodes[i]; either may be
// null) are exactly what EvaluateFormula gives that point's values, called for
// the points in order; so are the slots left behind. pResults may be one of
// the variable arrays, to evaluate in place. message (128 bytes or
// null) receives the message of the first point whose code is not kFormulaOk,
// and that code is returned (kFormulaOk when every point succeeds).
//
// This is the form for callers that sample one formula at many points (curves,
// surfaces, tables of values): it runs the image's steps over blocks of points
// at a time, and evaluates only the points that fail, or may, one by one.
[[nodiscard]] int EvaluateFormulaBlock(const void* pImage, const double* const* pVariableArrays, int nVariables,
                                       int nPoints, double* pResults, int* pCodes, char* message);
