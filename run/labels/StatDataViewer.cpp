/*
 * Shows a stat change by starting the rise in FloatingLabel, then handing kind and value to the
 * StatChangerViewer, which draws them on the now active object.
 */
#include "run/labels/StatDataViewer.h"

#include "run/labels/StatChangerViewer.h"

namespace run {

void StatDataViewer::Init(StatChangerViewer* changer) {
    m_changer = changer;
    Prepare({-1.5f, 1.5f, 1.5f});
}

void StatDataViewer::Show(StatKind kind, std::int32_t value) {
    BeginShow();
    if (StatChangerViewer* view = changer())
        view->ViewChange(kind, value);
}

StatChangerViewer* StatDataViewer::changer() const {
    return dynamic_cast<StatChangerViewer*>(m_changer.Get());
}

} // namespace run
