// Text-repository fixtures of the filter generator's tests: its label keys (section "ids_DB")
// and, for the condition dialog, the button captions.
#pragma once

#include <string>

namespace QxTest {

inline const char* const kFilterGeneratorTexts =
    "[ids_DB]\n"
    "kIDS_Filter_Sel_Op1=equal,unequal\n"
    "kIDS_Filter_Sel_Op2=equal,unequal,greater,\"greater or equal\",less,\"less or equal\"\n"
    "kIDS_Filter_Sel_Op3=equal,unequal,greater,\"greater or equal\",less,\"less or equal\",like,\"not like\"\n"
    "kIDS_Filter_Sel_Join=or,and\n"
    "kIDS_Filter_Sel_Bool=no,yes\n"
    "kIDS_Filter_Sel_ExpType_NVCL=empty,value,\"value ignoring case\",key\n"
    "kIDS_Filter_Sel_ExpType_NL=empty,key\n"
    "kIDS_Filter_Sel_ExpType_NVC=empty,value,\"value ignoring case\"\n"
    "kIDS_Filter_Sel_ExpType_NV=empty,value\n"
    "kIDS_Filter_InvalidEmptyValue=The field %s needs a value.\n"
    "kIDS_Filter_InvalidFilter=The filter %s names the field %s, which cannot be used.\n";

// The generator's texts and the dialog's.
inline std::string FilterDialogTexts() {
  return std::string(kFilterGeneratorTexts) +
         "[ids_QH]\n"
         "IDS_FILTER_MENU=Filter rows\n"
         "IDS_OK=OK\n"
         "IDS_CANCEL=Cancel\n"
         "IDS_HELP=&Help\n"
         "[ids_RO]\n"
         "kIDS_Filter_BtnAddCond=&Add condition\n"
         "kIDS_Filter_BtnDelCond=&Remove condition\n"
         "kIDS_Filter_BtnClear=&Clear\n";
}

}  // namespace QxTest
