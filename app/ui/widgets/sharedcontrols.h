#pragma once

#include "app/platform/haptics.h"
#include "app/ui/layouts/masterdetailwidth.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/guidestipstore.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/ui/widgets/pulltorefresh.h"
#include "app/ui/widgets/quickfiledialogs.h"

namespace bw {

class Preferences;

// The process-wide objects behind the shared controls and layouts: the banner queue, the remembered
// master-detail widths, the pull-to-refresh, the haptic feedback, the guides tip's preference and the
// program's own file dialogs. The composition root keeps the one instance, over the timers of the
// banners, the device's haptics and the account that a pull syncs, which it makes.
class SharedControls
{
public:
    struct Dependencies
    {
        Preferences &preferences;
        OneShotTimers &timers;
        Haptics &haptics;
        RefreshAccount &account;
    };

    // Everything given must outlive the object.
    explicit SharedControls(Dependencies dependencies);
    SharedControls(const SharedControls &) = delete;
    SharedControls &operator=(const SharedControls &) = delete;

    [[nodiscard]] AppSnackbar &snackbar();
    [[nodiscard]] MasterDetailWidths &masterDetailWidths();
    [[nodiscard]] PullToRefresh &pullToRefresh();
    [[nodiscard]] Haptics &haptics();
    [[nodiscard]] GuidesTipStore &guidesTip();
    [[nodiscard]] QuickFileDialogs &fileDialogs();

private:
    AppSnackbar m_snackbar;
    MasterDetailWidths m_masterDetailWidths;
    PullToRefresh m_pullToRefresh;
    Haptics &m_haptics;
    GuidesTipStore m_guidesTip;
    QuickFileDialogs m_fileDialogs;
};

} // namespace bw
