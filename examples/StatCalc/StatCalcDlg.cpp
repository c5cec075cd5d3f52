// StatCalcDlg.cpp : the main dialog: sums, means and standard deviations of
// the numbers typed in, and the About box.
//

#include "pch.h"
#include "framework.h"
#include "StatCalc.h"
#include "StatCalcDlg.h"
#include "afxdialogex.h"

#include <numeric>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif


// CAboutDlg: the About box

class CAboutDlg : public CDialogEx
{
public:
	CAboutDlg();

// the template
#ifdef AFX_DESIGN_TIME
	enum { IDD = IDD_ABOUTBOX };
#endif

	protected:
	virtual void DoDataExchange(CDataExchange* pDX);    // data exchange

// Implementation
protected:
	DECLARE_MESSAGE_MAP()
};

CAboutDlg::CAboutDlg() : CDialogEx(IDD_ABOUTBOX)
{
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialogEx::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialogEx)
END_MESSAGE_MAP()


// CStatCalcDlg dialog



CStatCalcDlg::CStatCalcDlg(CWnd* pParent /*=nullptr*/)
	: CDialogEx(IDD_STATCALC_DIALOG, pParent)
	, m_nDecimals(2)
	, m_pResult(nullptr)
{
	m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CStatCalcDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialogEx::DoDataExchange(pDX);
	DDX_Text(pDX, IDC_NUMBERS, m_strNumbers);
	DDX_Text(pDX, IDC_DECIMALS, m_nDecimals);
	DDV_MinMaxUInt(pDX, m_nDecimals, 0, 6);
}

BEGIN_MESSAGE_MAP(CStatCalcDlg, CDialogEx)
	ON_WM_SYSCOMMAND()
	ON_WM_PAINT()
	ON_WM_QUERYDRAGICON()
	ON_BN_CLICKED(IDC_SUM, &CStatCalcDlg::OnBnClickedSum)
	ON_BN_CLICKED(IDC_MEAN, &CStatCalcDlg::OnBnClickedMean)
	ON_BN_CLICKED(IDC_STDDEV, &CStatCalcDlg::OnBnClickedStddev)
	ON_BN_CLICKED(IDC_COPY, &CStatCalcDlg::OnBnClickedCopy)
END_MESSAGE_MAP()


// CStatCalcDlg message handlers

BOOL CStatCalcDlg::OnInitDialog()
{
	CDialogEx::OnInitDialog();

	// the About command goes into the system menu; its id must be a
	// system command's
	ASSERT((IDM_ABOUTBOX & 0xFFF0) == IDM_ABOUTBOX);
	ASSERT(IDM_ABOUTBOX < 0xF000);

	CMenu* pSysMenu = GetSystemMenu(FALSE);
	if (pSysMenu != nullptr)
	{
		BOOL bNameValid;
		CString strAboutMenu;
		bNameValid = strAboutMenu.LoadString(IDS_ABOUTBOX);
		ASSERT(bNameValid);
		if (!strAboutMenu.IsEmpty())
		{
			pSysMenu->AppendMenu(MF_SEPARATOR);
			pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
		}
	}

	// the dialog's icons, big and small: a dialog that is the main window
	// has to set them itself
	SetIcon(m_hIcon, TRUE);
	SetIcon(m_hIcon, FALSE);

	m_pResult = GetDlgItem(IDC_RESULT);

	return TRUE;  // FALSE only when the focus was set here
}

void CStatCalcDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
	if ((nID & 0xFFF0) == IDM_ABOUTBOX)
	{
		CAboutDlg dlgAbout;
		dlgAbout.DoModal();
	}
	else
	{
		CDialogEx::OnSysCommand(nID, lParam);
	}
}

// Minimised, the dialog draws its icon itself; otherwise the framework
// paints it.

void CStatCalcDlg::OnPaint()
{
	if (IsIconic())
	{
		CPaintDC dc(this);

		SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

		// the icon in the middle of the client area
		int cxIcon = GetSystemMetrics(SM_CXICON);
		int cyIcon = GetSystemMetrics(SM_CYICON);
		CRect rect;
		GetClientRect(&rect);
		int x = (rect.Width() - cxIcon + 1) / 2;
		int y = (rect.Height() - cyIcon + 1) / 2;

		dc.DrawIcon(x, y, m_hIcon);
	}
	else
	{
		CDialogEx::OnPaint();
	}
}

// The cursor shown while the user drags the minimised window.
HCURSOR CStatCalcDlg::OnQueryDragIcon()
{
	return static_cast<HCURSOR>(m_hIcon);
}

// The numbers of the edit box, separated by spaces or commas; FALSE (with the
// reason on the result line) when there are none or one is no number.
BOOL CStatCalcDlg::ReadNumbers(std::vector<double>& values)
{
	if (!UpdateData(TRUE))
		return FALSE;
	values.clear();
	LPCTSTR psz = m_strNumbers;
	for (;;)
	{
		while (*psz == _T(' ') || *psz == _T(',') || *psz == _T('\t'))
			++psz;
		if (*psz == 0)
			break;
		LPTSTR pszEnd = nullptr;
		const double value = _tcstod(psz, &pszEnd);
		if (pszEnd == psz)
		{
			CString strWord(psz);
			const int nEnd = strWord.FindOneOf(_T(" ,\t"));
			if (nEnd >= 0)
				strWord = strWord.Left(nEnd);
			m_pResult->SetWindowText(_T("Not a number: ") + strWord);
			return FALSE;
		}
		values.push_back(value);
		psz = pszEnd;
	}
	if (values.empty())
	{
		m_pResult->SetWindowText(_T("Enter some numbers."));
		return FALSE;
	}
	return TRUE;
}

void CStatCalcDlg::ShowResult(LPCTSTR lpszLabel, double value)
{
	CString strResult;
	strResult.Format(_T("%s: %.*f"), lpszLabel, static_cast<int>(m_nDecimals), value);
	m_pResult->SetWindowText(strResult);
}

void CStatCalcDlg::OnBnClickedSum()
{
	std::vector<double> values;
	if (ReadNumbers(values))
		ShowResult(_T("Sum"), std::accumulate(values.begin(), values.end(), 0.0));
}

void CStatCalcDlg::OnBnClickedMean()
{
	std::vector<double> values;
	if (ReadNumbers(values))
		ShowResult(_T("Mean"), std::accumulate(values.begin(), values.end(), 0.0) / values.size());
}

void CStatCalcDlg::OnBnClickedStddev()
{
	std::vector<double> values;
	if (!ReadNumbers(values))
		return;
	const double mean = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
	double squares = 0;
	for (double value : values)
		squares += (value - mean) * (value - mean);
	// the population's deviation: every value counts
	ShowResult(_T("Standard deviation"), sqrt(squares / values.size()));
}

void CStatCalcDlg::OnBnClickedCopy()
{
	CString strResult;
	m_pResult->GetWindowText(strResult);
	if (!OpenClipboard())
		return;
	EmptyClipboard();
	const SIZE_T cb = (strResult.GetLength() + 1) * sizeof(TCHAR);
	HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, cb);
	if (hText != nullptr)
	{
		memcpy(GlobalLock(hText), static_cast<LPCTSTR>(strResult), cb);
		GlobalUnlock(hText);
		if (SetClipboardData(CF_UNICODETEXT, hText) == nullptr)
			GlobalFree(hText);
	}
	CloseClipboard();
}
