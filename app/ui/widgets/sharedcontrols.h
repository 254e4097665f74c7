#pragma once

#include "app/platform/haptics.h"
#include "app/ui/widgets/guidestipstore.h"
#include "app/ui/layouts/masterdetailwidth.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/ui/widgets/pulltorefresh.h"
#include "app/ui/widgets/quickfiledialogs.h"

namespace bw {

class Preferences;

// The process-wide objects behind the shared controls and layouts: the banner queue, the remembered
// master-detail widths, the pull-to-refresh, the haptic feedback, the guides tip's preference and the
// program's own file dialogs. The composition root keeps the one instance.
class SharedControls
{
public:
    // The preferences must outlive the object.
    explicit SharedControls(Preferences &preferences);
    SharedControls(const SharedControls &) = delete;
    SharedControls &operator=(const SharedControls &) = delete;

    [[nodiscard]] AppSnackbar &snackbar();
    [[nodiscard]] MasterDetailWidths &masterDetailWidths();
    [[nodiscard]] PullToRefresh &pullToRefresh();
    [[nodiscard]] Haptics &haptics();
    [[nodiscard]] GuidesTipStore &guidesTip();
    [[nodiscard]] QuickFileDialogs &fileDialogs();

private:
    EventLoopTimers m_timers;
    AppSnackbar m_snackbar;
    MasterDetailWidths m_masterDetailWidths;
    // Until accounts exist nobody is signed in, so a pull only refreshes the screen.
    SignedOutRefreshAccount m_account;
    PullToRefresh m_pullToRefresh;
    NoHaptics m_haptics;
    GuidesTipStore m_guidesTip;
    QuickFileDialogs m_fileDialogs;
};

} // namespace bw
