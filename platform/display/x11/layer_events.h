// X.h defines Expose, FocusIn and FocusOut as macros, which hide the
// layer's event types of the same names: every file of this backend
// includes this header before any X header and uses these names instead.
#pragma once
#include "display/backend.h"

namespace display::x11 {

constexpr Event::Type kExposeEvent = Event::Type::Expose;
constexpr Event::Type kFocusInEvent = Event::Type::FocusIn;
constexpr Event::Type kFocusOutEvent = Event::Type::FocusOut;

}  // namespace display::x11
