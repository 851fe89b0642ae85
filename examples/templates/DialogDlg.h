// The dialog class of a 1C form: a member per control, the values bound to
// the controls, the variables and procedures of the form's module, and a
// change handler per control.
#pragma once

#include "DialogSupport.h"
#include "Resource.h"

class CDialogDlg : public CDialog
{
public:
	CDialogDlg(CWnd* pParent = NULL);
	enum { IDD = IDD_1CDIALOG1 };

	// Controls
%s
	// Values of the controls; variables and procedures of the module
%s
	// The module's own statements, run when the dialog opens
	void OnOpen0(void);

protected:
	CToolTipCtrl m_tooltip;

	// Around each handler: the controls into their values, then back.
	void BeforDoForm();
	void UpdateForm();
	// Alignment, vertical centring, face, bold, italic, underline, size
	// and colour of a static text, as the form describes them.
	void SetStaticParams(COXStaticText& control, int nAlign, int bVCenter, const char* pszFace,
		int bBold, int bItalic, int bUnderline, int nSize, int nColor);

	virtual void DoDataExchange(CDataExchange* pDX);
	virtual BOOL OnInitDialog();
	virtual BOOL PreTranslateMessage(MSG* pMsg);

	// Change handlers
%s
	DECLARE_MESSAGE_MAP()
};
