// The messages the folder tabs show and the tabs' captions, spelt once for
// every suite that checks them: the tests' own copy of the program's bytes,
// never taken from app/, so a changed byte in the program fails here.
#pragma once

namespace expected {

inline constexpr char kNoticeDots[] = "提示..";

inline constexpr char kPasswordsDiffer[] = "请检查您输入的密码是否有误";
inline constexpr char kWrongPassword[] = "请检查您输入的密码是否正确";
inline constexpr char kChooseUnlockAgain[] = "请重新选择解密文件夹路径";
inline constexpr char kChooseChangeAgain[] = "请重新选择改密文件夹路径";
inline constexpr char kNotLockable[] = "加密失败,原路径可能不存在";
inline constexpr char kLinkedFolder[] = "不支持对符号链接或目录联接进行操作";
inline constexpr char kUnstorablePassword[] = "密码中含有无法保存的字符,请更换密码后再试";
inline constexpr char kUnreadablePasswordFile[] = "无法读取密码文件 mm.dat,未做任何改动,请稍后再试";
inline constexpr char kUnconfirmed[] = "无法确认该文件夹在磁盘上的状态,未做任何改动,请检查它能否正常访问后再试";
inline constexpr char kFoldersOnly[] = "仅支持对文件夹进行操作";
inline constexpr char kNoFolderChosen[] = "尚未选择文件夹,请把文件夹拖到本窗口内,或点击浏览按钮选择";
inline constexpr char kTabUnusable[] =
    "本页的控件未能全部创建(系统资源可能不足),本页暂时不能使用,未做任何操作。请关闭一些程序后重新点击本页";
inline constexpr char kOneFolderAtATime[] = "一次只能处理一个文件夹,请只拖入一个文件夹";
inline constexpr char kFolderInUse[] = "该文件夹正在被另一个加密、解密或改密操作使用,未做任何改动,请稍后再试";
inline constexpr char kFolderClaimUnknown[] = "无法确认该文件夹是否正被另一个操作使用,未做任何改动,请稍后再试";

// A cut-off password change's file, met in a locked folder (after these two
// lines), in the folder just unlocked, and beside a change that succeeded.
inline constexpr char kLeftoverAfter[] = "\r\n\r\n";
inline constexpr char kChangeLeftoverLocked[] =
    "文件夹内有一次被中断的改密留下的文件 mm.tm~,存有那次输入的新密码;那次改密没有生效,"
    "能打开文件夹的仍是最后一次成功加密或改密时设的密码";
inline constexpr char kChangeLeftoverOpened[] =
    "文件夹内的 mm.tm~ 是一次被中断的改密留下的文件,存有那次输入的新密码(明文),那次改密没有生效;"
    "本程序未删除它,请查看后自行删除";
inline constexpr char kChangeLeftoverStays[] =
    "文件夹内另有一次被中断的改密留下的文件 mm.tm~,存有那次输入的新密码(明文),已不起作用;"
    "解密后请查看并自行删除它";

// The tabs' captions in the tab control's order: the one table a new tab adds
// its row to.
inline constexpr const char* kTabCaptions[] = {
    " 开 始 ",
    " 加 密 ",
    " 解 密 ",
    " 改 密 ",
    " 设 置 ",
    " 关 于.. ",
};

}  // namespace expected
