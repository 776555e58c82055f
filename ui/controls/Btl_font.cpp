/*
 * Copies font values between a TFont and the description; order counts in GetFont because TFont
 * stores only a height, which SetSize recomputes from PixelsPerInch.
 */
#include "ui/controls/Btl_font.h"

namespace BTL {

void CFont::SetFont(TFont* font) {
  if (!font) return;
  mCharset = font->Charset();
  mColor = font->Color();
  mHeight = font->Height();
  mName = font->Name();
  mPitch = font->Pitch();
  mSize = font->Size();
  mStyle = font->Style();
}

void CFont::GetFont(TFont* font) const {
  if (!font) return;
  font->SetCharset(mCharset);
  font->SetColor(mColor);
  font->SetHeight(mHeight);
  font->SetName(mName);
  font->SetPitch(mPitch);
  font->SetSize(mSize);
  font->SetStyle(mStyle);
}

}  // namespace BTL
