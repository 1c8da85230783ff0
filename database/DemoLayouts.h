#pragma once

struct sqlite3;

// The demo label layouts of KORVA_VEN.LAYOUT_EXP with their record lines and fields:
//   1 a ZPL layout for 203, 300 and 600 dpi whose SQL takes :CODIGO_MATERIAL
//   2 the same layout switched off (ATIVO 0)
//   3 a ZPL layout without SQL
//   4 an older EPL text layout (variable-width lines)
//   5 an older fixed-width text layout (fixed and variable lines, numbers and dates formatted)
class DemoLayouts {
public:
    static void Fill(sqlite3* db);
};
