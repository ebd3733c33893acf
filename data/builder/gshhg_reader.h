// Reads the binned netCDF files of the shoreline, river and border data bank.
#pragma once
#include <string>
#include <vector>

#include "data/builder/grid_piece.h"

namespace gzmdata {

struct ShorePolygon {
    int level = 0;               // 1 land, 2 lake, 3 island in lake, 4 pond; 0 when unused
    bool antarcticIce = false;   // the Antarctic ice front
    bool groundingLine = false;  // the Antarctic alternative outline, never used
    double areaKm2 = 0;          // at full resolution; negative for river-lakes
};

struct ShoreData {
    GridScale scale;
    std::vector<GridPiece> pieces;       // key: polygon id
    std::vector<ShorePolygon> polygons;  // indexed by polygon id
};

struct LineData {
    GridScale scale;
    std::vector<GridPiece> pieces;  // key: river or border class
};

// Both throw std::runtime_error naming the file and the netCDF error.
ShoreData readShoreline(const std::string& path);
LineData readLines(const std::string& path);

}  // namespace gzmdata
