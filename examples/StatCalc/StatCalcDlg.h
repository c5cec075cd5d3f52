// StatCalcDlg.h : the main dialog
//

#pragma once

#include <vector>


// CStatCalcDlg dialog
class CStatCalcDlg : public CDialogEx
{
// Construction
public:
	CStatCalcDlg(CWnd* pParent = nullptr);

// the template
#ifdef AFX_DESIGN_TIME
	enum { IDD = IDD_STATCALC_DIALOG };
#endif

	protected:
	virtual void DoDataExchange(CDataExchange* pDX);	// data exchange


// Implementation
protected:
	HICON m_hIcon;
	CString m_strNumbers;
	UINT m_nDecimals;
	CWnd* m_pResult;	// the result line, from GetDlgItem in OnInitDialog

	// message map functions
	virtual BOOL OnInitDialog();
	afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
	afx_msg void OnPaint();
	afx_msg HCURSOR OnQueryDragIcon();
	DECLARE_MESSAGE_MAP()
public:
	afx_msg void OnBnClickedSum();
	afx_msg void OnBnClickedMean();
	afx_msg void OnBnClickedStddev();
	afx_msg void OnBnClickedCopy();

private:
	BOOL ReadNumbers(std::vector<double>& values);
	void ShowResult(LPCTSTR lpszLabel, double value);
};
