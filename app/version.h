// The one source of the version: the executable's version resource
// (talvenor.rc) and the start tab's welcome text (form.cpp) both spell it from
// the three numbers below.
#pragma once

#define TALVENOR_VERSION_MAJOR 1
#define TALVENOR_VERSION_MINOR 0
#define TALVENOR_VERSION_PATCH 1

#define TALVENOR_SPELT_(x) #x
#define TALVENOR_SPELT(x) TALVENOR_SPELT_(x)

#define TALVENOR_VERSION_NUMBERS TALVENOR_VERSION_MAJOR, TALVENOR_VERSION_MINOR, TALVENOR_VERSION_PATCH, 0
// "1.0.1.0" as the resource has it; "1.0.1" as the welcome text shows it.
#define TALVENOR_VERSION_TEXT TALVENOR_SPELT(TALVENOR_VERSION_MAJOR.TALVENOR_VERSION_MINOR.TALVENOR_VERSION_PATCH.0)
#define TALVENOR_VERSION_SHOWN TALVENOR_SPELT(TALVENOR_VERSION_MAJOR.TALVENOR_VERSION_MINOR.TALVENOR_VERSION_PATCH)
#define TALVENOR_COMPANY "Oskaran"
#define TALVENOR_PRODUCT "OskaranTalvenor"
#define TALVENOR_DESCRIPTION "加密文件夹"
#define TALVENOR_COMMENTS "Talvenor"
#define TALVENOR_EXE "Talvenor.exe"
