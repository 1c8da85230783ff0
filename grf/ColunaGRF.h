#pragma once

#include <string_view>

class TcxGridDBColumn;
class TcxGridDBTableView;

// A read-only column of the GRF windows' grids on `field`, with its caption, width and centred
// header; owned by the view.
TcxGridDBColumn* ColunaGRF(TcxGridDBTableView* view, std::string_view name, std::string_view field,
                           std::string_view caption, int width);
