// The frame of a satellite map: the part of the horizon ellipse that lies
// on the map, closed along the map's edges.
#pragma once
#include "win16.h"

class TGazmorWindow;

// Draws with the pen and brush already selected into both surfaces.
void strhorizon(TGazmorWindow& w, HDC rec, HDC win);
