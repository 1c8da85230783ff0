#pragma once

#include <string>

#include "framework/SqlMarkers.h"

// The two marker lines as texts, for building and checking statements in tests.
inline const std::string W(sql_markers::kWhereMarker);
inline const std::string O(sql_markers::kOrderMarker);
