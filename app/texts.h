// Messages the program shows from more than one place, and the start-up's
// errors, which stand here once. A message shown from one tab alone stands in
// that tab's file. platform/ and resources/ show nothing of their own: they
// return outcomes, and app/ words them.
#pragma once

#include "app/message.h"

namespace app {

using platform::ui::Icon;

// The titles of the folder tabs' messages: a refusal or a failure, and a
// password or path to be given again.
inline constexpr char kNotice[] = "提示";
inline constexpr char kNoticeDots[] = "提示..";

// A folder whose path the program's text cannot hold exactly (a lone
// surrogate, which a file name may hold) is refused with this.
inline constexpr Message kInexactPath = {"路径中含有系统编码无法表示的字符,请重命名后再试", kNotice, Icon::Warning};

// A folder tab whose button or Enter finds no folder chosen yet says this,
// whatever was typed; nothing changes.
inline constexpr Message kNoFolderChosen = {"尚未选择文件夹,请把文件夹拖到本窗口内,或点击浏览按钮选择", kNoticeDots,
                                            Icon::Information};

// Several folders dropped at once reach the intake as one text of lines:
// none is taken.
inline constexpr Message kOneFolderAtATime = {"一次只能处理一个文件夹,请只拖入一个文件夹", kNotice, Icon::Information};

// A tab whose controls could not all be made (out of resources, a hook
// refusing one) says this when it is shown, and its button and Enter run
// nothing but say it again; showing the tab again tries again.
inline constexpr Message kTabUnusable = {
    "本页的控件未能全部创建(系统资源可能不足),本页暂时不能使用,未做任何操作。请关闭一些程序后重新点击本页", kNotice,
    Icon::Warning};

// A folder that is a symbolic link or a junction is refused with this, by the
// intake and by every operation.
inline constexpr Message kLinkedFolder = {"不支持对符号链接或目录联接进行操作", kNotice, Icon::Information};

// A password mm.dat cannot hold (no code page 936 form, or it would not read
// back whole) is refused with this, as the lock and the change of password
// check it.
inline constexpr Message kUnstorablePassword = {"密码中含有无法保存的字符,请更换密码后再试", kNoticeDots,
                                                Icon::Information};

// A locked folder's mm.dat that is there but cannot be read whole (another
// program holds it, a read error) is no empty password: the unlock and the
// change of password stop with this, nothing changed.
inline constexpr Message kUnreadablePasswordFile = {"无法读取密码文件 mm.dat,未做任何改动,请稍后再试", kNotice,
                                                    Icon::Warning};

// A look-up that failed is no answer: a lock, an unlock or a change of
// password that meets one before changing anything stops with this.
inline constexpr Message kUnconfirmed = {"无法确认该文件夹在磁盘上的状态,未做任何改动,请检查它能否正常访问后再试",
                                         kNotice, Icon::Warning};

// Another copy's lock, unlock or password change of the same folder (another
// window, another user) did not end within a moment, or whether one is under
// way cannot be told: the operation stops with one of these, nothing
// changed.
inline constexpr Message kFolderInUse = {"该文件夹正在被另一个加密、解密或改密操作使用,未做任何改动,请稍后再试",
                                         kNotice, Icon::Warning};
inline constexpr Message kFolderClaimUnknown = {"无法确认该文件夹是否正被另一个操作使用,未做任何改动,请稍后再试",
                                                kNotice, Icon::Warning};

// A password change cut off before it replaced mm.dat left its file
// (lock::kChangeLeftover) in the folder, holding the new password typed then:
// said where the unlock or a change meets it, since whoever typed that
// password may be trying it now. The file is never deleted unasked. Where a
// wrong password is said, the locked folder's words follow it as a second
// paragraph.
inline constexpr char kChangeLeftoverLocked[] =
    "\r\n\r\n"
    "文件夹内有一次被中断的改密留下的文件 mm.tm~,存有那次输入的新密码;那次改密没有生效,"
    "能打开文件夹的仍是最后一次成功加密或改密时设的密码";
inline constexpr Message kChangeLeftoverOpened = {
    "文件夹内的 mm.tm~ 是一次被中断的改密留下的文件,存有那次输入的新密码(明文),那次改密没有生效;"
    "本程序未删除它,请查看后自行删除",
    kNotice, Icon::Warning};
inline constexpr Message kChangeLeftoverStays = {
    "文件夹内另有一次被中断的改密留下的文件 mm.tm~,存有那次输入的新密码(明文),已不起作用;"
    "解密后请查看并自行删除它",
    kNotice, Icon::Information};

// The title of the message box of a failed start, and what its text begins
// with: the prefix, then the reason and a line break.
inline constexpr char kFatalTitle[] = "错误";
inline constexpr char kFatalPrefix[] = "运行时出错!\r\n\r\n错误信息：";
inline constexpr Message kFatal = {kFatalPrefix, kFatalTitle, Icon::Error};

// The reason given when the skin engine cannot serve (resources::ApplySkin).
inline constexpr char kEngineUnusable[] = "无法找到指定DLL库文件“SkinH_EL.dll”中的输出命令“SkinH_AttachEx”\r\n";

// A start that finds no folder to hold a working skin engine ends with this,
// followed by one line for each folder tried.
inline constexpr Message kNowhereToWrite = {"程序无法写出运行所需的文件 SkinH_EL.dll,以下位置都不能写入:", kFatalTitle,
                                            Icon::Error};

}  // namespace app
