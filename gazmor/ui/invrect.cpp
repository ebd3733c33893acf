// The rubber-band outline: an inverted rectangle that a second inversion
// at the same corners removes without a trace.
#include "ui/invrect.h"

TInvertRect::TInvertRect(int16_t left, int16_t top, int16_t right, int16_t bottom)
    : Brush(GetStockObject(NULL_BRUSH)), Bounds{left, top, right, bottom} {}

void TInvertRect::Set(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    Bounds[0] = left;
    Bounds[1] = top;
    Bounds[2] = right;
    Bounds[3] = bottom;
}

void TInvertRect::Move(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    Invert(dc);
    Set(left, top, right, bottom);
    Invert(dc);
}

void TInvertRect::Invert(HDC dc) {
    const HGDIOBJ previousBrush = SelectObject(dc, Brush);
    const int previousRop = SetROP2(dc, R2_NOT);
    Rectangle(dc, Bounds[0], Bounds[1], Bounds[2], Bounds[3]);
    SelectObject(dc, previousBrush);
    SetROP2(dc, previousRop);
}
