// The frame of a satellite map: the part of the horizon ellipse that lies
// on the map, closed along the map's edges.
#pragma once

class TDrawPass;
class TSatView;

// Draws with the pen and brush already selected into both surfaces.
void strhorizon(TDrawPass& pass, TSatView& sat);
