#pragma once
// The cursor over the rotation page's dial: a circular arrow, drawn by the program and
// registered under its cursor id the first time a rotation page is made.

void RegisterRotateCursor();
