#include "app/ui/widgets/sharedcontrols.h"

namespace bw {

SharedControls::SharedControls(Preferences &preferences) : m_snackbar(m_timers), m_masterDetailWidths(preferences), m_pullToRefresh(m_account), m_guidesTip(&preferences)
{
}

AppSnackbar &SharedControls::snackbar()
{
    return m_snackbar;
}

MasterDetailWidths &SharedControls::masterDetailWidths()
{
    return m_masterDetailWidths;
}

PullToRefresh &SharedControls::pullToRefresh()
{
    return m_pullToRefresh;
}

Haptics &SharedControls::haptics()
{
    return m_haptics;
}

GuidesTipStore &SharedControls::guidesTip()
{
    return m_guidesTip;
}

QuickFileDialogs &SharedControls::fileDialogs()
{
    return m_fileDialogs;
}

} // namespace bw
