// The program's π. Not the exact value: the written-out constant decides
// which pixel a point falls on.
#pragma once

constexpr double Pi = 3.14159265359;
