#pragma once
// UIDataRequest: the kind of a data request a screen sends on its channel (a GetData respond whose
// Pack starts with it). The UI controller answers GetUIPosOfStat, the only kind: where on screen
// the view of a stat (run::StatKind, the second element) is.

#include <cstdint>

namespace ui {

enum class UIDataRequest : std::int32_t {
    GetUIPosOfStat = 0,
};

} // namespace ui
