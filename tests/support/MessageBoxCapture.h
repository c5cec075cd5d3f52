// MessageBoxCapture.h - CMessageBoxCapture, which answers the message boxes
// the calling thread shows while it lives, and records what they said.
#pragma once

#include <afxwin.h>

#include <vector>

class CMessageBoxCapture
{
public:
    struct Box
    {
        CString caption;
        CString text;
    };

    // Each box that appears is closed at once as if nAnswer (IDOK, IDYES, ...)
    // had been pressed.
    explicit CMessageBoxCapture(int nAnswer = IDOK);
    ~CMessageBoxCapture();
    CMessageBoxCapture(const CMessageBoxCapture&) = delete;
    CMessageBoxCapture& operator=(const CMessageBoxCapture&) = delete;

    // The boxes seen so far, oldest first.
    const std::vector<Box>& Boxes() const { return m_boxes; }

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);

    int m_nAnswer;
    HHOOK m_hHook;
    CMessageBoxCapture* m_pPrevious;
    std::vector<Box> m_boxes;
};
