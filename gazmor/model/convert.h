// The parameter texts turned into drawing values, each forced into its
// range and written back in the form in which it is used.
#pragma once
#include <cstdint>

#include "model/bounds.h"
#include "model/map_params.h"

// Every drawing value of `p` from its parameter blocks, whose texts are
// rewritten as the values are used.
void GetDlgPlt(TMapParams& p);

// The limits of a projection: ordered, within the globe (85 degrees for
// Mercator, the whole globe for the satellite) and at least a degree apart.
void ChkMapLims(int16_t mapOption, Bounds& lim);
