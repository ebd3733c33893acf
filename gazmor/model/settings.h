// The settings file: every parameter read once when the main window is
// made, and written back only by Set Default, all keys in one write.
#pragma once
#include "model/map_params.h"

void LoadSettings(TMapParams& p);
void SaveSettings(const TMapParams& p);
