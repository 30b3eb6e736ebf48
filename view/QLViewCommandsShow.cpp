// The editing view's commands on the show settings of its page container.

#include "slides/FullFrame.h"
#include "slides/ShowSettingsCommands.h"
#include "view/QLView.h"

void CQLView::OnCustomShows()
{
    (void)RunCustomShowsCommand(GetPageContainer(), this);
}

void CQLView::OnShowSetup()
{
    (void)RunShowSetupCommand(GetPageContainer(), this);
}

void CQLView::OnSlideShowFromCurrent()
{
    RunSlideShowFromCurrent(this);
}
