/*
 * Gives the texts of the update program's message boxes and dialog one home, so that the program
 * and its tests compare the same strings. They are inline constants of UTF-16 literals, which lets
 * several sources include them without a second definition.
 */
#pragma once
// What the update program tells the user.

#include "platform/base/WinTypes.h"

namespace fenwold {

inline constexpr const WCHAR* kStrFileName = u"文件名";           // 105
inline constexpr const WCHAR* kStrFileSize = u"文件大小";         // 106
inline constexpr const WCHAR* kStrDownloaded = u"已下载";         // 107
inline constexpr const WCHAR* kStrUpdateDone = u"更新完成！";     // 111
inline constexpr const WCHAR* kStrNothingToUpdate = u"没有需要更新的模块！";  // 112
// The line break sets the question apart from the line that explains the yes and no buttons, so
// the text belongs in a box that has both.
inline constexpr const WCHAR* kStrAskUpdate =                     // 114
    u"发现有需要更新的模块，要更新这些模块吗？\n点“是”更新这些模块，“否”不更新。";
inline constexpr const WCHAR* kStrAlreadyRunning = u"更新程序已经运行！";  // 115
inline constexpr const WCHAR* kStrNotCompleted = u"更新程序未完成更新，程序退出！";  // 116

inline constexpr const WCHAR* kStrNoConnection = u"无法连接更新服务器，请检查网络连接后再试！";
inline constexpr const WCHAR* kStrAnswerRefused = u"更新服务器的回答不符合要求，已被拒绝，程序退出！";
inline constexpr const WCHAR* kStrTooSlow = u"更新服务器传送太慢，已停止下载，程序退出！";
inline constexpr const WCHAR* kStrLockUnavailable = u"无法建立更新程序的运行锁，程序退出！";
inline constexpr const WCHAR* kStrBadCertificate = u"更新服务器的证书无法验证，程序退出！";
inline constexpr const WCHAR* kStrBadSignature = u"更新列表的签名无效，程序退出！";
inline constexpr const WCHAR* kStrBadList = u"更新列表无法读取，程序退出！";
inline constexpr const WCHAR* kStrUnsafeList = u"更新列表含有不安全的文件路径，程序退出！";
inline constexpr const WCHAR* kStrNotWritable = u"无法写入程序所在的文件夹，请以有写入权限的用户运行更新程序！";
inline constexpr const WCHAR* kStrNoStaging = u"无法建立更新所需的临时文件夹，程序退出！";
inline constexpr const WCHAR* kStrInstallRestored = u"更新程序未能安装全部文件，已恢复原来的文件。";
// Ends in a colon because the names of the programs to be closed follow it.
inline constexpr const WCHAR* kStrWaitingFor = u"请关闭正在使用要更新的文件的程序：";

}  // namespace fenwold
