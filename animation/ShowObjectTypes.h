#pragma once
// The object type ids the show runner tells apart.

constexpr int kShowTypeGeometryBoard = 10000;
constexpr int kShowTypeTextRect = 30100;
constexpr int kShowTypeNoteText = 35002;
constexpr int kShowTypePlaceholderText = 35004;
constexpr int kShowTypeMedia = 35006;
