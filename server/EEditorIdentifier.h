#pragma once

// The number of an editor window. A window carries it in its object name ("Briscai;"
// followed by the number) and the saved window layout stores it, so the values are fixed.
// The server asks the window management for windows by it, so it lives with the server.
// The underlying type is fixed so that headers can declare it without this file.
enum EEditorIdentifier : int
{
    kSetupDialogEditor = 0, // both setup dialogs
    kSceneLibraryEditor = 1,
    kChannelLibraryEditor = 2,
    kGateLibraryEditor = 3,
    kCompLibraryEditor = 4,
    kEqLibraryEditor = 5,
    kInPatchLibraryEditor = 6,
    kOutPatchLibraryEditor = 7,
    kEffectLibraryEditor = 8,
    kGEQLibraryEditor = 9,
    kAutomixLibraryEditor = 10,
    kGenericEffectEditor = 11,
    kReelhausEditor = 12,
    kVeqEditor = 13,
    kDBX160Editor = 14,
    kDBX160sEditor = 15,
    kSSCompEditor = 16,
    kSSCompSingleEditor = 17,
    kReverbHallEditor = 18,
    kReverbRoomEditor = 19,
    kReverbPlateEditor = 20,
    kNoEditor21 = 21,
    kStereoMasterEditor = 22,
    kMixerLayerEditor = 23,
    kSelectedChannelEditor = 24,
    kPatchEditor = 25,
    kSurroundEditor = 26,
    kNoEditor27 = 27,
    kNoEditor28 = 28,
    kMeterEditor = 29,
    kRoomEREditor = 30,
    kAutoDopplerEditor = 31,
    kFieldRotationEditor = 32,
    kTamberEditor = 33,
    kVintagePhaserEditor = 34,
    kDualPhaserEditor = 35,
    kLastEditorIdentifier = 35
};
