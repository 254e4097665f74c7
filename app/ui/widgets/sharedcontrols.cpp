/*
 * Builds the shared objects from the references it is given and hands them out by reference, so
 * callers work on the same instances, which live as long as this object does.
 */
#include "app/ui/widgets/sharedcontrols.h"

namespace bw {

SharedControls::SharedControls(Dependencies dependencies)
    : m_snackbar(dependencies.timers)
    , m_masterDetailWidths(dependencies.preferences)
    , m_pullToRefresh(dependencies.account)
    , m_haptics(dependencies.haptics)
    , m_guidesTip(&dependencies.preferences)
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

// Refers to the object passed in at construction, not to a member owned here.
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
