/*
 * Numbers the commands and the form's controls as compile-time constants in two separate
 * namespaces. The command numbers serve as case labels in the command rules, so the ones used in
 * one switch must differ from each other. A command number is not the state it leads to:
 * command::linkMode is 32772, while EditorStatus::linkMode is 1.
 */
#pragma once

namespace tamblo {

// Command numbers of the menu, the accelerator keys, the toolbar and the form's
// controls.
namespace command {
inline constexpr int fileNew = 57600;
inline constexpr int fileOpen = 57601;
inline constexpr int fileSave = 57603;
inline constexpr int fileSaveAs = 57604;
inline constexpr int fileMruFirst = 57616;
inline constexpr int appExit = 57665;
inline constexpr int appAbout = 57664;
inline constexpr int editUndo = 57643;
inline constexpr int editRedo = 57644;
inline constexpr int createMode = 32771;
inline constexpr int linkMode = 32772;
inline constexpr int flipX = 32775;
inline constexpr int flipY = 32776;
inline constexpr int flipZ = 32777;
inline constexpr int unlinkTag = 32778;
inline constexpr int selectOther = 32781;
inline constexpr int deleteSelected = 32783;
inline constexpr int focusView = 32784;
inline constexpr int turnLeft = 32786;
inline constexpr int turnRight = 32787;
inline constexpr int renameSelected = 32788;
inline constexpr int viewToolbar = 59392;
inline constexpr int viewConsole = 59394;
inline constexpr int reloadData = 32790;
inline constexpr int helpContents = 57668;
} // namespace command

// Control numbers of the form.
namespace control {
// These numbers stay in their own namespace because control and command names may meet an editor
// state of similar name; selection, linkSelection and instructions are the numbers noted beside
// the fields of StatusTexts.
inline constexpr int viewport = 1000;
inline constexpr int staticClasses = 1001;
inline constexpr int addStatic = 1002;
inline constexpr int thingClasses = 1003;
inline constexpr int addThing = 1004;
inline constexpr int linkSelection = 1006;
inline constexpr int instructions = 1007;
inline constexpr int selection = 1008;
inline constexpr int modeLabel = 1009;
} // namespace control

} // namespace tamblo
