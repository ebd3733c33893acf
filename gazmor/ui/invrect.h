// The rubber-band outline of a zoom selection, drawn and erased by
// inverting the pixels under it.
#pragma once
#include <cstdint>

#include "win16.h"

// final: it is deleted plainly, without a virtual destructor.
class TInvertRect final {
public:
    HBRUSH Brush;
    int16_t Bounds[4];  // left, top, right, bottom, as given

    TInvertRect(int16_t left, int16_t top, int16_t right, int16_t bottom);
    virtual void Set(int16_t left, int16_t top, int16_t right, int16_t bottom);
    virtual void Move(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom);
    virtual void Invert(HDC dc);
};
