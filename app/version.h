// The one source of the version numbers and texts: talvenor.rc includes it,
// the start tab's welcome text (start_tab_form.cpp) spells it from TALVENOR_VERSION_TEXT,
// and the build and release scripts read these lines as they stand.
#pragma once

#define TALVENOR_VERSION_NUMBERS 1, 0, 1, 0
#define TALVENOR_VERSION_TEXT "1.0.1.0"
#define TALVENOR_COMPANY "Oskaran"
#define TALVENOR_PRODUCT "OskaranTalvenor"
#define TALVENOR_DESCRIPTION "加密文件夹"
#define TALVENOR_COMMENTS "Talvenor"
#define TALVENOR_EXE "Talvenor.exe"
