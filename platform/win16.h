// The Win16-style API of the platform layer, all modules.
#pragma once
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/print.h"
#include "win16/types.h"
#include "win16/user.h"
