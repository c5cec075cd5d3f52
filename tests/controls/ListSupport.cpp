// ListSupport.cpp - the recording parent's message map.
#include "ListSupport.h"

// Routes the two splitter messages and column clicks from the control with ID 1001 to the
// recording handlers.
BEGIN_MESSAGE_MAP(CRecordingParent, CWnd)
    ON_MESSAGE(WM_TI_SPLITTER_LAYOUT, &CRecordingParent::OnLayout)
    ON_MESSAGE(WM_TI_SPLITTER_HIDE, &CRecordingParent::OnHide)
    ON_NOTIFY(LVN_COLUMNCLICK, 1001, &CRecordingParent::OnColumnClick)
END_MESSAGE_MAP()
