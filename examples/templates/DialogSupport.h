// What the generated dialog class uses besides the window framework and
// the runtime library of translated modules: the guards around each
// handler and the two control classes the form converter names.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include "zandor_runtime.h"

// A runtime error ends the handler, is shown, and the dialog goes on.
#define TRY_BEGIN try {
#define TRY_END } catch (CValueError* pError) { AfxMessageBox(_T("Ошибка выполнения модуля")); delete pError; }

// A static text with the font and alignment of the 1C form (its colour,
// nColor, is left to the dialog's OnCtlColor).
class COXStaticText : public CStatic
{
public:
	void SetParams(int nAlign, int bVCenter, const char* pszFace, int bBold, int bItalic, int bUnderline,
		int nSize, int /*nColor*/)
	{
		static const DWORD kAlign[] = { SS_LEFT, SS_CENTER, SS_RIGHT };
		ModifyStyle(SS_LEFT | SS_CENTER | SS_RIGHT | SS_CENTERIMAGE,
			kAlign[nAlign >= 0 && nAlign < 3 ? nAlign : 0] | (bVCenter ? SS_CENTERIMAGE : 0));
		CClientDC dc(this);
		m_font.DeleteObject();
		m_font.CreateFont(-MulDiv(nSize, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, bBold ? FW_BOLD : FW_NORMAL,
			(BYTE)bItalic, (BYTE)bUnderline, 0, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
			DEFAULT_QUALITY, DEFAULT_PITCH, pszFace);
		SetFont(&m_font);
		Invalidate();
	}

private:
	CFont m_font;
};

// A radio button of a 1C form: a group of them shares one value.
class C1CRadio : public CButton
{
};
