#include "DialogDlg.h"
%s
CDialogDlg::CDialogDlg(CWnd* pParent) : CDialog(CDialogDlg::IDD, pParent)
{
}

void CDialogDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
%s}

BEGIN_MESSAGE_MAP(CDialogDlg, CDialog)
%sEND_MESSAGE_MAP()

BOOL CDialogDlg::OnInitDialog()
{
	CDialog::OnInitDialog();
	m_tooltip.Create(this);
	m_tooltip.Activate(TRUE);
%s	TRY_BEGIN
	OnOpen0();
	TRY_END
	UpdateForm();
	return TRUE;
}

BOOL CDialogDlg::PreTranslateMessage(MSG* pMsg)
{
	m_tooltip.RelayEvent(pMsg);
	return CDialog::PreTranslateMessage(pMsg);
}

void CDialogDlg::BeforDoForm()
{
	UpdateData(TRUE);
}

void CDialogDlg::UpdateForm()
{
%s%s	UpdateData(FALSE);
}

void CDialogDlg::SetStaticParams(COXStaticText& control, int nAlign, int bVCenter, const char* pszFace,
	int bBold, int bItalic, int bUnderline, int nSize, int nColor)
{
	control.SetParams(nAlign, bVCenter, pszFace, bBold, bItalic, bUnderline, nSize, nColor);
}

%s
