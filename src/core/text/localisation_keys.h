/*
 * Gives every localisation key a compile-time name, so that a misspelt identifier stops the build,
 * where a misspelt string literal would compile and fail only at lookup. There is no logic here:
 * each constant is a view of a string literal, and the array at the end repeats the constants in
 * the same order for code that walks the whole table. The two lists are tied in one direction
 * only. Removing a constant breaks the array, but a new constant left out of the array still
 * compiles and is missed by every such walk.
 */
#pragma once

#include <string_view>

/// The dotted keys of every text of the game and the service layer, which localisation resolves. Each constant is
/// its key with the first "." made "_".
namespace ZRCore::LocalisationKeys {

// `inline` makes this one object shared by all source files that include the header, and
// `constexpr` has it ready before any dynamic initialiser runs, so other statics may use it. The
// view points at a literal that lives as long as the program, so storing the view needs no copy of
// the text. Its size leaves out the closing zero: this key is 12 + 1 + 13 = 26 characters.
inline constexpr std::string_view AdBreakPopup_CollectButton = "AdBreakPopup.CollectButton";
// The list is sorted by the character codes of the constant's name: digits first, then capitals,
// then "_", then small letters. Here "Collect" comes before "Continue" because "l" is below "n".
// Insert new constants by that rule, in the array as well, so that the two lists can still be
// compared side by side.
inline constexpr std::string_view AdBreakPopup_ContinueButton = "AdBreakPopup.ContinueButton";
// "NoThanks" also exists under GDPR and Generic. The three are separate keys and resolve
// separately, so changing the text of one leaves the other two as they were.
inline constexpr std::string_view AdBreakPopup_NoThanks = "AdBreakPopup.NoThanks";
inline constexpr std::string_view AdBreakPopup_PopupText = "AdBreakPopup.PopupText";
// "Okay" is likewise kept per prefix: here, under PopUpForceConnection and under
// PopupNoConnection. GDPR has its own as well, but spelled "OK".
inline constexpr std::string_view Android_Okay = "Android.Okay";
inline constexpr std::string_view Android_StoragePermissionTitle = "Android.StoragePermissionTitle";
// In the six Apple entries the part after the dot is spelled exactly like an Info.plist key of
// Apple's platforms. Keep that spelling, capitals included, since the system knows the entry only
// by that name.
inline constexpr std::string_view Apple_CFBundleDisplayName = "Apple.CFBundleDisplayName";
// In an Info.plist this is the short bundle name, while CFBundleDisplayName is the name shown to
// the user under the icon. They are two keys here as well, so the two texts may differ.
inline constexpr std::string_view Apple_CFBundleName = "Apple.CFBundleName";
// iOS shows a usage description inside its own permission prompt, as the reason for the request.
// An app that asks for such data without the matching Info.plist entry is ended by the system, so
// these texts are more than decoration.
inline constexpr std::string_view Apple_NSCalendarsUsageDescription = "Apple.NSCalendarsUsageDescription";
// Location has two entries because iOS tells access at any time apart from access while the app is
// in use. Each prompt has its own sentence, so an edit to one usually calls for a look at the
// other.
inline constexpr std::string_view Apple_NSLocationAlwaysUsageDescription = "Apple.NSLocationAlwaysUsageDescription";
inline constexpr std::string_view Apple_NSLocationWhenInUseUsageDescription =
    "Apple.NSLocationWhenInUseUsageDescription";
inline constexpr std::string_view Apple_NSPhotoLibraryUsageDescription = "Apple.NSPhotoLibraryUsageDescription";
inline constexpr std::string_view ChooseGenderScreen_Confirm = "ChooseGenderScreen.Confirm";
inline constexpr std::string_view ChooseGenderScreen_Title = "ChooseGenderScreen.Title";
inline constexpr std::string_view ChooseGuiltyWidget_Arrest = "ChooseGuiltyWidget.Arrest";
inline constexpr std::string_view ChooseGuiltyWidget_SwipeScroll = "ChooseGuiltyWidget.SwipeScroll";
inline constexpr std::string_view ChooseGuiltyWidget_Title = "ChooseGuiltyWidget.Title";
inline constexpr std::string_view Cosmetic_MissOut = "Cosmetic.MissOut";
inline constexpr std::string_view CrossPromotion_PlayNow = "CrossPromotion.PlayNow";
inline constexpr std::string_view DrawingWidget_Clear = "DrawingWidget.Clear";
inline constexpr std::string_view DrawingWidget_Finished = "DrawingWidget.Finished";
inline constexpr std::string_view DrawingWidget_NextButton = "DrawingWidget.NextButton";
inline constexpr std::string_view DrawingWidget_Skip = "DrawingWidget.Skip";
// The same three names, EmailBody, EmailRecipient and EmailSubject, appear again under
// SettingsScreen. The two sets share nothing, so a change to the mail has to be made in both if
// they are meant to agree.
inline constexpr std::string_view Feedback_EmailBody = "Feedback.EmailBody";
// The recipient is a text key like the body and the subject, so the address comes from the
// localised texts and must be present in each language that is resolved without a fallback.
inline constexpr std::string_view Feedback_EmailRecipient = "Feedback.EmailRecipient";
inline constexpr std::string_view Feedback_EmailSubject = "Feedback.EmailSubject";
inline constexpr std::string_view ForceUpgrade_Body = "ForceUpgrade.Body";
inline constexpr std::string_view ForceUpgrade_Button = "ForceUpgrade.Button";
inline constexpr std::string_view ForceUpgrade_Title = "ForceUpgrade.Title";
// Mind where the dot falls. These keys start with "GDPROneTap.", while a second group further down
// starts with "GDPR." and has "OneTap" after the dot. GDPROneTap_SupportButton is
// "GDPROneTap.SupportButton", but GDPR_OneTapTitle is "GDPR.OneTapTitle". Mixing the two gives a
// key that is not in the table.
inline constexpr std::string_view GDPROneTap_AreYouSureFixSettingsButton = "GDPROneTap.AreYouSureFixSettingsButton";
// Stage 1 has five keys: ChangeAnyTime, Desc, ListItem1, ListItem2 and Title. Stage 2 has the same
// five, so code that handles both stages can rely on one set of endings.
inline constexpr std::string_view GDPROneTap_AreYouSureStage1ChangeAnyTime = "GDPROneTap.AreYouSureStage1ChangeAnyTime";
inline constexpr std::string_view GDPROneTap_AreYouSureStage1Desc = "GDPROneTap.AreYouSureStage1Desc";
inline constexpr std::string_view GDPROneTap_AreYouSureStage1ListItem1 = "GDPROneTap.AreYouSureStage1ListItem1";
inline constexpr std::string_view GDPROneTap_AreYouSureStage1ListItem2 = "GDPROneTap.AreYouSureStage1ListItem2";
inline constexpr std::string_view GDPROneTap_AreYouSureStage1Title = "GDPROneTap.AreYouSureStage1Title";
// The stage 2 set mirrors stage 1 ending for ending. A key added to one stage without the other
// would break code that swaps only the stage number.
inline constexpr std::string_view GDPROneTap_AreYouSureStage2ChangeAnyTime = "GDPROneTap.AreYouSureStage2ChangeAnyTime";
inline constexpr std::string_view GDPROneTap_AreYouSureStage2Desc = "GDPROneTap.AreYouSureStage2Desc";
inline constexpr std::string_view GDPROneTap_AreYouSureStage2ListItem1 = "GDPROneTap.AreYouSureStage2ListItem1";
inline constexpr std::string_view GDPROneTap_AreYouSureStage2ListItem2 = "GDPROneTap.AreYouSureStage2ListItem2";
inline constexpr std::string_view GDPROneTap_AreYouSureStage2Title = "GDPROneTap.AreYouSureStage2Title";
// This key and AreYouSureFixSettingsButton carry no stage number. They have no per-stage versions,
// so they can't be formed by putting "Stage1" or "Stage2" into the name.
inline constexpr std::string_view GDPROneTap_AreYouSureUnderstand = "GDPROneTap.AreYouSureUnderstand";
inline constexpr std::string_view GDPROneTap_InfoSettingsBackButton = "GDPROneTap.InfoSettingsBackButton";
// A privacy policy text also exists under PopUpSettings and SubscriptionPopup. All three are
// independent keys.
inline constexpr std::string_view GDPROneTap_InfoSettingsPrivacyPolicy = "GDPROneTap.InfoSettingsPrivacyPolicy";
inline constexpr std::string_view GDPROneTap_InfoSettingsSaveButton = "GDPROneTap.InfoSettingsSaveButton";
inline constexpr std::string_view GDPROneTap_InfoSettingsTitle = "GDPROneTap.InfoSettingsTitle";
inline constexpr std::string_view GDPROneTap_InfoSettingsToggle = "GDPROneTap.InfoSettingsToggle";
inline constexpr std::string_view GDPROneTap_PrivacySettingsButton = "GDPROneTap.PrivacySettingsButton";
inline constexpr std::string_view GDPROneTap_SupportButton = "GDPROneTap.SupportButton";
// The three GDPR prefixes follow one another because of the sort on character codes: after the
// shared "GDPR" come "O" (79), "R" (82) and "_" (95). That is why the plain GDPR group stands
// last, although its prefix is the shortest.
inline constexpr std::string_view GDPRReminder_PrivacyButton = "GDPRReminder.PrivacyButton";
inline constexpr std::string_view GDPRReminder_Title = "GDPRReminder.Title";
// The consent withdrawal text is kept per platform, with the platform's name inside the key.
// Android has a plain and an Alt form, iOS has those two and a NoTracking form.
inline constexpr std::string_view GDPR_AndroidRevokeConsent = "GDPR.AndroidRevokeConsent";
inline constexpr std::string_view GDPR_AndroidRevokeConsentAlt = "GDPR.AndroidRevokeConsentAlt";
inline constexpr std::string_view GDPR_Body = "GDPR.Body";
// Alt marks a second wording of the same text. Five keys in this group have one:
// AndroidRevokeConsent, Body, IAgree, IosRevokeConsent and Title. The others, Footer for example,
// have a single form, so adding "Alt" to an arbitrary key does not give a valid one.
inline constexpr std::string_view GDPR_BodyAlt = "GDPR.BodyAlt";
// NoTracking forms exist only for Body, IosRevokeConsent and Title. Code that picks this set must
// take the remaining texts, such as the agree button, from the plain or Alt keys.
inline constexpr std::string_view GDPR_BodyNoTracking = "GDPR.BodyNoTracking";
inline constexpr std::string_view GDPR_Footer = "GDPR.Footer";
inline constexpr std::string_view GDPR_IAgree = "GDPR.IAgree";
inline constexpr std::string_view GDPR_IAgreeAlt = "GDPR.IAgreeAlt";
inline constexpr std::string_view GDPR_IosRevokeConsent = "GDPR.IosRevokeConsent";
inline constexpr std::string_view GDPR_IosRevokeConsentAlt = "GDPR.IosRevokeConsentAlt";
// There is no Android counterpart to this key. Code that builds the name from a platform and a
// variant must treat Android with NoTracking as a case of its own.
inline constexpr std::string_view GDPR_IosRevokeConsentNoTracking = "GDPR.IosRevokeConsentNoTracking";
inline constexpr std::string_view GDPR_LearnMoreTickBox = "GDPR.LearnMoreTickBox";
inline constexpr std::string_view GDPR_Link = "GDPR.Link";
inline constexpr std::string_view GDPR_NoThanks = "GDPR.NoThanks";
// Both letters are capitals here, unlike the "Okay" of other prefixes. It also sorts before the
// OneTap keys, since "K" is below "n".
inline constexpr std::string_view GDPR_OK = "GDPR.OK";
// From here on "OneTap" belongs to the part after the dot, so these are members of the plain GDPR
// group and a filter on "GDPROneTap." does not find them.
inline constexpr std::string_view GDPR_OneTapConfirm = "GDPR.OneTapConfirm";
inline constexpr std::string_view GDPR_OneTapDesc = "GDPR.OneTapDesc";
// "GDPR" occurs twice in this key, once as the prefix and once as the subject of the toggle.
// OneTapPolicyToggleDesc is the matching text for the policy toggle.
inline constexpr std::string_view GDPR_OneTapGDPRToggleDesc = "GDPR.OneTapGDPRToggleDesc";
inline constexpr std::string_view GDPR_OneTapLearnMore = "GDPR.OneTapLearnMore";
inline constexpr std::string_view GDPR_OneTapLearnMoreTitle = "GDPR.OneTapLearnMoreTitle";
inline constexpr std::string_view GDPR_OneTapLetsGoButton = "GDPR.OneTapLetsGoButton";
inline constexpr std::string_view GDPR_OneTapListItem1 = "GDPR.OneTapListItem1";
inline constexpr std::string_view GDPR_OneTapListItem2 = "GDPR.OneTapListItem2";
// The numbers run 1, 2, 4, 5. A loop that counts from 1 to 5 and builds the key would ask for
// "GDPR.OneTapListItem3", which has no entry here, so name the four constants one by one.
inline constexpr std::string_view GDPR_OneTapListItem4 = "GDPR.OneTapListItem4";
inline constexpr std::string_view GDPR_OneTapListItem5 = "GDPR.OneTapListItem5";
inline constexpr std::string_view GDPR_OneTapMainBody1 = "GDPR.OneTapMainBody1";
inline constexpr std::string_view GDPR_OneTapMainBody2 = "GDPR.OneTapMainBody2";
inline constexpr std::string_view GDPR_OneTapNotAgreeDesc = "GDPR.OneTapNotAgreeDesc";
inline constexpr std::string_view GDPR_OneTapPolicyToggleDesc = "GDPR.OneTapPolicyToggleDesc";
inline constexpr std::string_view GDPR_OneTapTitle = "GDPR.OneTapTitle";
inline constexpr std::string_view GDPR_PrivacyConfirm = "GDPR.PrivacyConfirm";
inline constexpr std::string_view GDPR_PrivacyTickBox = "GDPR.PrivacyTickBox";
inline constexpr std::string_view GDPR_SelectAcceptCheck = "GDPR.SelectAcceptCheck";
// The title comes in the same three forms as the body: plain, Alt and NoTracking. Choose both with
// the same variant, or the heading and the text below it come from different sets.
inline constexpr std::string_view GDPR_Title = "GDPR.Title";
inline constexpr std::string_view GDPR_TitleAlt = "GDPR.TitleAlt";
inline constexpr std::string_view GDPR_TitleNoTracking = "GDPR.TitleNoTracking";
inline constexpr std::string_view GameScreen_Eraser = "GameScreen.Eraser";
// This key has no dot, so the constant and its key are the same word. Code that splits a key at
// the dot must allow for finding none. It is also not part of the "Generic." group: it stands
// before that group because "U" is below "_".
inline constexpr std::string_view GenericUnlocked = "GenericUnlocked";
inline constexpr std::string_view Generic_Claim = "Generic.Claim";
inline constexpr std::string_view Generic_CollectButton = "Generic.CollectButton";
inline constexpr std::string_view Generic_Continue = "Generic.Continue";
inline constexpr std::string_view Generic_DoubleButton = "Generic.DoubleButton";
inline constexpr std::string_view Generic_GameName = "Generic.GameName";
inline constexpr std::string_view Generic_Go = "Generic.Go";
// "Generic.Level" is also the beginning of "Generic.LevelNumber". Keys have to be compared whole;
// a match on the beginning alone would take one for the other.
inline constexpr std::string_view Generic_Level = "Generic.Level";
inline constexpr std::string_view Generic_LevelNumber = "Generic.LevelNumber";
inline constexpr std::string_view Generic_New = "Generic.New";
inline constexpr std::string_view Generic_NoThanks = "Generic.NoThanks";
inline constexpr std::string_view Generic_Skip = "Generic.Skip";
inline constexpr std::string_view Generic_Success = "Generic.Success";
inline constexpr std::string_view Generic_TapToContinue = "Generic.TapToContinue";
inline constexpr std::string_view Generic_TripleButton = "Generic.TripleButton";
inline constexpr std::string_view Generic_Unlock = "Generic.Unlock";
// IDFASoft and IDFA are two prefixes, each with a title and texts of its own. A search for "IDFA"
// finds both, and IDFAstrings too, so include the dot when only one group is wanted.
inline constexpr std::string_view IDFASoft_Body = "IDFASoft.Body";
inline constexpr std::string_view IDFASoft_Confirm = "IDFASoft.Confirm";
inline constexpr std::string_view IDFASoft_Reject = "IDFASoft.Reject";
inline constexpr std::string_view IDFASoft_Title = "IDFASoft.Title";
inline constexpr std::string_view IDFA_Accept = "IDFA.Accept";
inline constexpr std::string_view IDFA_Description = "IDFA.Description";
inline constexpr std::string_view IDFA_DontAllowButton = "IDFA.DontAllowButton";
// This too is the exact name of an Info.plist key: iOS shows its text in the system's tracking
// prompt. Unlike the other such names it is filed under IDFA, so a pass over the "Apple." keys
// alone does not reach it.
inline constexpr std::string_view IDFA_NSUserTrackingUsageDescription = "IDFA.NSUserTrackingUsageDescription";
inline constexpr std::string_view IDFA_Title = "IDFA.Title";
// A second key without a dot, after GenericUnlocked. The small "s" places it behind "IDFA_", while
// the capital "S" of IDFASoft places that group in front.
inline constexpr std::string_view IDFAstrings = "IDFAstrings";
// The J groups run from J01 to J31 without a gap, each with numbered clues and one description.
// The group number is padded to two digits but the clue number is not: group 7, clue 2 is
// "J07.Clue2", and neither "J7.Clue2" nor "J07.Clue02" exists.
inline constexpr std::string_view J01_Clue1 = "J01.Clue1";
inline constexpr std::string_view J01_Clue2 = "J01.Clue2";
// The description closes each group only because "D" sorts after "C". It has no number, as there
// is exactly one per group.
inline constexpr std::string_view J01_Description = "J01.Description";
inline constexpr std::string_view J02_Clue1 = "J02.Clue1";
inline constexpr std::string_view J02_Clue2 = "J02.Clue2";
inline constexpr std::string_view J02_Description = "J02.Description";
inline constexpr std::string_view J03_Clue1 = "J03.Clue1";
inline constexpr std::string_view J03_Clue2 = "J03.Clue2";
// The number of clues differs between groups, from two to four. J03 has three, while J01 and J02
// have two, so "J02.Clue3" is not a key. Code that lists clues needs the count for the group or a
// lookup that can report a missing key.
inline constexpr std::string_view J03_Clue3 = "J03.Clue3";
inline constexpr std::string_view J03_Description = "J03.Description";
inline constexpr std::string_view J04_Clue1 = "J04.Clue1";
inline constexpr std::string_view J04_Clue2 = "J04.Clue2";
inline constexpr std::string_view J04_Description = "J04.Description";
inline constexpr std::string_view J05_Clue1 = "J05.Clue1";
inline constexpr std::string_view J05_Clue2 = "J05.Clue2";
inline constexpr std::string_view J05_Clue3 = "J05.Clue3";
inline constexpr std::string_view J05_Description = "J05.Description";
inline constexpr std::string_view J06_Clue1 = "J06.Clue1";
inline constexpr std::string_view J06_Clue2 = "J06.Clue2";
inline constexpr std::string_view J06_Clue3 = "J06.Clue3";
inline constexpr std::string_view J06_Description = "J06.Description";
inline constexpr std::string_view J07_Clue1 = "J07.Clue1";
inline constexpr std::string_view J07_Clue2 = "J07.Clue2";
inline constexpr std::string_view J07_Description = "J07.Description";
inline constexpr std::string_view J08_Clue1 = "J08.Clue1";
inline constexpr std::string_view J08_Clue2 = "J08.Clue2";
inline constexpr std::string_view J08_Clue3 = "J08.Clue3";
inline constexpr std::string_view J08_Description = "J08.Description";
inline constexpr std::string_view J09_Clue1 = "J09.Clue1";
inline constexpr std::string_view J09_Clue2 = "J09.Clue2";
inline constexpr std::string_view J09_Description = "J09.Description";
// The padding pays off here: "J09" sorts before "J10", so groups stand in number order. Without it
// "J10" would come straight after "J1".
inline constexpr std::string_view J10_Clue1 = "J10.Clue1";
inline constexpr std::string_view J10_Clue2 = "J10.Clue2";
inline constexpr std::string_view J10_Clue3 = "J10.Clue3";
inline constexpr std::string_view J10_Description = "J10.Description";
inline constexpr std::string_view J11_Clue1 = "J11.Clue1";
inline constexpr std::string_view J11_Clue2 = "J11.Clue2";
inline constexpr std::string_view J11_Clue3 = "J11.Clue3";
inline constexpr std::string_view J11_Description = "J11.Description";
inline constexpr std::string_view J12_Clue1 = "J12.Clue1";
inline constexpr std::string_view J12_Clue2 = "J12.Clue2";
inline constexpr std::string_view J12_Clue3 = "J12.Clue3";
inline constexpr std::string_view J12_Description = "J12.Description";
inline constexpr std::string_view J13_Clue1 = "J13.Clue1";
inline constexpr std::string_view J13_Clue2 = "J13.Clue2";
inline constexpr std::string_view J13_Clue3 = "J13.Clue3";
inline constexpr std::string_view J13_Description = "J13.Description";
inline constexpr std::string_view J14_Clue1 = "J14.Clue1";
inline constexpr std::string_view J14_Clue2 = "J14.Clue2";
inline constexpr std::string_view J14_Clue3 = "J14.Clue3";
inline constexpr std::string_view J14_Description = "J14.Description";
inline constexpr std::string_view J15_Clue1 = "J15.Clue1";
inline constexpr std::string_view J15_Clue2 = "J15.Clue2";
inline constexpr std::string_view J15_Clue3 = "J15.Clue3";
inline constexpr std::string_view J15_Description = "J15.Description";
inline constexpr std::string_view J16_Clue1 = "J16.Clue1";
inline constexpr std::string_view J16_Clue2 = "J16.Clue2";
inline constexpr std::string_view J16_Clue3 = "J16.Clue3";
inline constexpr std::string_view J16_Description = "J16.Description";
inline constexpr std::string_view J17_Clue1 = "J17.Clue1";
inline constexpr std::string_view J17_Clue2 = "J17.Clue2";
inline constexpr std::string_view J17_Clue3 = "J17.Clue3";
inline constexpr std::string_view J17_Description = "J17.Description";
inline constexpr std::string_view J18_Clue1 = "J18.Clue1";
inline constexpr std::string_view J18_Clue2 = "J18.Clue2";
inline constexpr std::string_view J18_Clue3 = "J18.Clue3";
inline constexpr std::string_view J18_Description = "J18.Description";
inline constexpr std::string_view J19_Clue1 = "J19.Clue1";
inline constexpr std::string_view J19_Clue2 = "J19.Clue2";
inline constexpr std::string_view J19_Clue3 = "J19.Clue3";
inline constexpr std::string_view J19_Description = "J19.Description";
inline constexpr std::string_view J20_Clue1 = "J20.Clue1";
inline constexpr std::string_view J20_Clue2 = "J20.Clue2";
inline constexpr std::string_view J20_Clue3 = "J20.Clue3";
// J20 is the first group with a fourth clue, and J21 to J25 have four as well. A display with room
// for three clues would drop this one.
inline constexpr std::string_view J20_Clue4 = "J20.Clue4";
inline constexpr std::string_view J20_Description = "J20.Description";
inline constexpr std::string_view J21_Clue1 = "J21.Clue1";
inline constexpr std::string_view J21_Clue2 = "J21.Clue2";
inline constexpr std::string_view J21_Clue3 = "J21.Clue3";
inline constexpr std::string_view J21_Clue4 = "J21.Clue4";
inline constexpr std::string_view J21_Description = "J21.Description";
inline constexpr std::string_view J22_Clue1 = "J22.Clue1";
inline constexpr std::string_view J22_Clue2 = "J22.Clue2";
inline constexpr std::string_view J22_Clue3 = "J22.Clue3";
inline constexpr std::string_view J22_Clue4 = "J22.Clue4";
inline constexpr std::string_view J22_Description = "J22.Description";
inline constexpr std::string_view J23_Clue1 = "J23.Clue1";
inline constexpr std::string_view J23_Clue2 = "J23.Clue2";
inline constexpr std::string_view J23_Clue3 = "J23.Clue3";
inline constexpr std::string_view J23_Clue4 = "J23.Clue4";
inline constexpr std::string_view J23_Description = "J23.Description";
inline constexpr std::string_view J24_Clue1 = "J24.Clue1";
inline constexpr std::string_view J24_Clue2 = "J24.Clue2";
inline constexpr std::string_view J24_Clue3 = "J24.Clue3";
inline constexpr std::string_view J24_Clue4 = "J24.Clue4";
inline constexpr std::string_view J24_Description = "J24.Description";
inline constexpr std::string_view J25_Clue1 = "J25.Clue1";
inline constexpr std::string_view J25_Clue2 = "J25.Clue2";
inline constexpr std::string_view J25_Clue3 = "J25.Clue3";
inline constexpr std::string_view J25_Clue4 = "J25.Clue4";
inline constexpr std::string_view J25_Description = "J25.Description";
// The count falls back to three here and in J27, so it can't be worked out from the group number.
inline constexpr std::string_view J26_Clue1 = "J26.Clue1";
inline constexpr std::string_view J26_Clue2 = "J26.Clue2";
inline constexpr std::string_view J26_Clue3 = "J26.Clue3";
inline constexpr std::string_view J26_Description = "J26.Description";
inline constexpr std::string_view J27_Clue1 = "J27.Clue1";
inline constexpr std::string_view J27_Clue2 = "J27.Clue2";
inline constexpr std::string_view J27_Clue3 = "J27.Clue3";
inline constexpr std::string_view J27_Description = "J27.Description";
inline constexpr std::string_view J28_Clue1 = "J28.Clue1";
inline constexpr std::string_view J28_Clue2 = "J28.Clue2";
inline constexpr std::string_view J28_Clue3 = "J28.Clue3";
// J28 is the only group after J25 with four clues; its neighbours J27 and J29 have three.
inline constexpr std::string_view J28_Clue4 = "J28.Clue4";
inline constexpr std::string_view J28_Description = "J28.Description";
inline constexpr std::string_view J29_Clue1 = "J29.Clue1";
inline constexpr std::string_view J29_Clue2 = "J29.Clue2";
inline constexpr std::string_view J29_Clue3 = "J29.Clue3";
inline constexpr std::string_view J29_Description = "J29.Description";
inline constexpr std::string_view J30_Clue1 = "J30.Clue1";
inline constexpr std::string_view J30_Clue2 = "J30.Clue2";
inline constexpr std::string_view J30_Clue3 = "J30.Clue3";
inline constexpr std::string_view J30_Description = "J30.Description";
// The last J group is back to two clues. A new group would follow as J32, with its constants
// placed before JailScreen.
inline constexpr std::string_view J31_Clue1 = "J31.Clue1";
inline constexpr std::string_view J31_Clue2 = "J31.Clue2";
inline constexpr std::string_view J31_Description = "J31.Description";
// Not one of the J groups, although it starts with the same letter. It follows them because digits
// sort below small letters, so a test on the first letter alone would count it in.
inline constexpr std::string_view JailScreen_Title = "JailScreen.Title";
inline constexpr std::string_view LevelCompleteScreen_Complete = "LevelCompleteScreen.Complete";
inline constexpr std::string_view LevelCompleteScreen_Guilty = "LevelCompleteScreen.Guilty";
inline constexpr std::string_view LevelCompleteScreen_PickAgain = "LevelCompleteScreen.PickAgain";
// Title is the fourth of seven keys for this screen only because of the sort. The order here says
// nothing about the order in which texts appear.
inline constexpr std::string_view LevelCompleteScreen_Title = "LevelCompleteScreen.Title";
inline constexpr std::string_view LevelCompleteScreen_Whoops = "LevelCompleteScreen.Whoops";
inline constexpr std::string_view LevelCompleteScreen_Wrong = "LevelCompleteScreen.Wrong";
inline constexpr std::string_view LevelCompleteScreen_YouEarned = "LevelCompleteScreen.YouEarned";
inline constexpr std::string_view LoadingScreen_Loading = "LoadingScreen.Loading";
// The M groups have the same shape as the J groups but their own numbering, from M01 to M10.
// "J01.Clue1" and "M01.Clue1" both exist, so a number without its letter does not identify a
// group.
inline constexpr std::string_view M01_Clue1 = "M01.Clue1";
inline constexpr std::string_view M01_Clue2 = "M01.Clue2";
inline constexpr std::string_view M01_Clue3 = "M01.Clue3";
inline constexpr std::string_view M01_Description = "M01.Description";
inline constexpr std::string_view M02_Clue1 = "M02.Clue1";
inline constexpr std::string_view M02_Clue2 = "M02.Clue2";
inline constexpr std::string_view M02_Clue3 = "M02.Clue3";
inline constexpr std::string_view M02_Description = "M02.Description";
inline constexpr std::string_view M03_Clue1 = "M03.Clue1";
inline constexpr std::string_view M03_Clue2 = "M03.Clue2";
inline constexpr std::string_view M03_Clue3 = "M03.Clue3";
inline constexpr std::string_view M03_Description = "M03.Description";
inline constexpr std::string_view M04_Clue1 = "M04.Clue1";
// M04 stops at two clues, as does M09. The other M groups have three, except M10 with four.
inline constexpr std::string_view M04_Clue2 = "M04.Clue2";
inline constexpr std::string_view M04_Description = "M04.Description";
inline constexpr std::string_view M05_Clue1 = "M05.Clue1";
inline constexpr std::string_view M05_Clue2 = "M05.Clue2";
inline constexpr std::string_view M05_Clue3 = "M05.Clue3";
inline constexpr std::string_view M05_Description = "M05.Description";
inline constexpr std::string_view M06_Clue1 = "M06.Clue1";
inline constexpr std::string_view M06_Clue2 = "M06.Clue2";
inline constexpr std::string_view M06_Clue3 = "M06.Clue3";
inline constexpr std::string_view M06_Description = "M06.Description";
inline constexpr std::string_view M07_Clue1 = "M07.Clue1";
inline constexpr std::string_view M07_Clue2 = "M07.Clue2";
inline constexpr std::string_view M07_Clue3 = "M07.Clue3";
inline constexpr std::string_view M07_Description = "M07.Description";
inline constexpr std::string_view M08_Clue1 = "M08.Clue1";
inline constexpr std::string_view M08_Clue2 = "M08.Clue2";
inline constexpr std::string_view M08_Clue3 = "M08.Clue3";
inline constexpr std::string_view M08_Description = "M08.Description";
inline constexpr std::string_view M09_Clue1 = "M09.Clue1";
inline constexpr std::string_view M09_Clue2 = "M09.Clue2";
inline constexpr std::string_view M09_Description = "M09.Description";
inline constexpr std::string_view M10_Clue1 = "M10.Clue1";
inline constexpr std::string_view M10_Clue2 = "M10.Clue2";
inline constexpr std::string_view M10_Clue3 = "M10.Clue3";
// The only fourth clue among the M groups. Code that takes three as the upper limit for M would
// miss it.
inline constexpr std::string_view M10_Clue4 = "M10.Clue4";
inline constexpr std::string_view M10_Description = "M10.Description";
// ParoleScreen and Parole are separate prefixes. The screen's four keys come first because "S" is
// below "_".
inline constexpr std::string_view ParoleScreen_Keep = "ParoleScreen.Keep";
inline constexpr std::string_view ParoleScreen_Release = "ParoleScreen.Release";
inline constexpr std::string_view ParoleScreen_SubTitle = "ParoleScreen.SubTitle";
inline constexpr std::string_view ParoleScreen_Title = "ParoleScreen.Title";
// The bare key exists beside the numbered ones and is not one of them. It is also the beginning of
// each of them, which is another reason to compare whole keys.
inline constexpr std::string_view Parole_Bad = "Parole.Bad";
// Numbering starts at 0 here, not at 1 as for the clues, and runs without a gap to 23. That makes
// 24 texts, so a zero-based index from 0 to 23 can be appended as it is; 24 has no entry.
inline constexpr std::string_view Parole_Bad0 = "Parole.Bad0";
inline constexpr std::string_view Parole_Bad1 = "Parole.Bad1";
// Sorting as text puts 10 to 19 between 1 and 2, so the place in the list is not the number. Bad2
// is the thirteenth numbered entry, after 0, 1 and the ten from 10 to 19. Build the key from the
// number instead of stepping through neighbours.
inline constexpr std::string_view Parole_Bad10 = "Parole.Bad10";
inline constexpr std::string_view Parole_Bad11 = "Parole.Bad11";
inline constexpr std::string_view Parole_Bad12 = "Parole.Bad12";
inline constexpr std::string_view Parole_Bad13 = "Parole.Bad13";
inline constexpr std::string_view Parole_Bad14 = "Parole.Bad14";
inline constexpr std::string_view Parole_Bad15 = "Parole.Bad15";
inline constexpr std::string_view Parole_Bad16 = "Parole.Bad16";
inline constexpr std::string_view Parole_Bad17 = "Parole.Bad17";
inline constexpr std::string_view Parole_Bad18 = "Parole.Bad18";
inline constexpr std::string_view Parole_Bad19 = "Parole.Bad19";
inline constexpr std::string_view Parole_Bad2 = "Parole.Bad2";
inline constexpr std::string_view Parole_Bad20 = "Parole.Bad20";
inline constexpr std::string_view Parole_Bad21 = "Parole.Bad21";
inline constexpr std::string_view Parole_Bad22 = "Parole.Bad22";
inline constexpr std::string_view Parole_Bad23 = "Parole.Bad23";
inline constexpr std::string_view Parole_Bad3 = "Parole.Bad3";
inline constexpr std::string_view Parole_Bad4 = "Parole.Bad4";
inline constexpr std::string_view Parole_Bad5 = "Parole.Bad5";
inline constexpr std::string_view Parole_Bad6 = "Parole.Bad6";
inline constexpr std::string_view Parole_Bad7 = "Parole.Bad7";
inline constexpr std::string_view Parole_Bad8 = "Parole.Bad8";
inline constexpr std::string_view Parole_Bad9 = "Parole.Bad9";
// Bad and Good on either side of "Was" give four combinations, and all four have a key: BadWasBad,
// BadWasGood, GoodWasBad and GoodWasGood. The halves are not interchangeable, as BadWasGood and
// GoodWasBad are different texts.
inline constexpr std::string_view Parole_BadWasBad = "Parole.BadWasBad";
inline constexpr std::string_view Parole_BadWasGood = "Parole.BadWasGood";
// The Good series matches the Bad one: a bare key and the numbers 0 to 23. Code that uses one
// range for both depends on that, so extend both series together or keep a count for each.
inline constexpr std::string_view Parole_Good = "Parole.Good";
inline constexpr std::string_view Parole_Good0 = "Parole.Good0";
inline constexpr std::string_view Parole_Good1 = "Parole.Good1";
inline constexpr std::string_view Parole_Good10 = "Parole.Good10";
inline constexpr std::string_view Parole_Good11 = "Parole.Good11";
inline constexpr std::string_view Parole_Good12 = "Parole.Good12";
inline constexpr std::string_view Parole_Good13 = "Parole.Good13";
inline constexpr std::string_view Parole_Good14 = "Parole.Good14";
inline constexpr std::string_view Parole_Good15 = "Parole.Good15";
inline constexpr std::string_view Parole_Good16 = "Parole.Good16";
inline constexpr std::string_view Parole_Good17 = "Parole.Good17";
inline constexpr std::string_view Parole_Good18 = "Parole.Good18";
inline constexpr std::string_view Parole_Good19 = "Parole.Good19";
inline constexpr std::string_view Parole_Good2 = "Parole.Good2";
inline constexpr std::string_view Parole_Good20 = "Parole.Good20";
inline constexpr std::string_view Parole_Good21 = "Parole.Good21";
inline constexpr std::string_view Parole_Good22 = "Parole.Good22";
inline constexpr std::string_view Parole_Good23 = "Parole.Good23";
inline constexpr std::string_view Parole_Good3 = "Parole.Good3";
inline constexpr std::string_view Parole_Good4 = "Parole.Good4";
inline constexpr std::string_view Parole_Good5 = "Parole.Good5";
inline constexpr std::string_view Parole_Good6 = "Parole.Good6";
inline constexpr std::string_view Parole_Good7 = "Parole.Good7";
inline constexpr std::string_view Parole_Good8 = "Parole.Good8";
inline constexpr std::string_view Parole_Good9 = "Parole.Good9";
inline constexpr std::string_view Parole_GoodWasBad = "Parole.GoodWasBad";
inline constexpr std::string_view Parole_GoodWasGood = "Parole.GoodWasGood";
inline constexpr std::string_view PickCaseWidget_SpecialCase = "PickCaseWidget.SpecialCase";
inline constexpr std::string_view PickCaseWidget_Title = "PickCaseWidget.Title";
// The prefix is written "PopUp" here and in the next two groups, but "Popup" in
// PopupClearInterstitial and PopupNoConnection. String comparison tells capitals from small
// letters, so "PopupSettings.Title" would not match any key.
inline constexpr std::string_view PopUpForceConnection_Okay = "PopUpForceConnection.Okay";
inline constexpr std::string_view PopUpForceConnection_Title = "PopUpForceConnection.Title";
inline constexpr std::string_view PopUpSettings_ConsentManagement = "PopUpSettings.ConsentManagement";
inline constexpr std::string_view PopUpSettings_PrivacyPolicy = "PopUpSettings.PrivacyPolicy";
inline constexpr std::string_view PopUpSettings_Title = "PopUpSettings.Title";
inline constexpr std::string_view PopUpUpgradeOffice_Title = "PopUpUpgradeOffice.Title";
// From here the spelling is "Popup". The small "u" sorts after the capital one, so the two
// spellings form separate blocks.
inline constexpr std::string_view PopupClearInterstitial_Title = "PopupClearInterstitial.Title";
inline constexpr std::string_view PopupNoConnection_NoAdToShow = "PopupNoConnection.NoAdToShow";
inline constexpr std::string_view PopupNoConnection_NoConnection = "PopupNoConnection.NoConnection";
inline constexpr std::string_view PopupNoConnection_Okay = "PopupNoConnection.Okay";
inline constexpr std::string_view ProgressReward_NotNow = "ProgressReward.NotNow";
inline constexpr std::string_view ProgressReward_Title = "ProgressReward.Title";
// Bodies and titles are both numbered from 1 to 5, with no entry for 0. A zero-based index needs 1
// added: index 0 gives "PushMessage.Body1" and index 4 gives "PushMessage.Body5".
inline constexpr std::string_view PushMessage_Body1 = "PushMessage.Body1";
inline constexpr std::string_view PushMessage_Body2 = "PushMessage.Body2";
inline constexpr std::string_view PushMessage_Body3 = "PushMessage.Body3";
inline constexpr std::string_view PushMessage_Body4 = "PushMessage.Body4";
inline constexpr std::string_view PushMessage_Body5 = "PushMessage.Body5";
// The titles form a second run after the bodies. A sixth message therefore needs two constants in
// two places, Body6 and Title6, and both again in the array.
inline constexpr std::string_view PushMessage_Title1 = "PushMessage.Title1";
inline constexpr std::string_view PushMessage_Title2 = "PushMessage.Title2";
inline constexpr std::string_view PushMessage_Title3 = "PushMessage.Title3";
inline constexpr std::string_view PushMessage_Title4 = "PushMessage.Title4";
inline constexpr std::string_view PushMessage_Title5 = "PushMessage.Title5";
inline constexpr std::string_view RatingWidget_Feedback = "RatingWidget.Feedback";
// The high rating has one text with a prize and one without, while the low rating has a single
// text. The prize matters only when choosing between the two High keys.
inline constexpr std::string_view RatingWidget_HighNoPrize = "RatingWidget.HighNoPrize";
inline constexpr std::string_view RatingWidget_HighPrize = "RatingWidget.HighPrize";
inline constexpr std::string_view RatingWidget_Low = "RatingWidget.Low";
inline constexpr std::string_view RatingWidget_PleaseRate = "RatingWidget.PleaseRate";
inline constexpr std::string_view RatingWidget_Rate = "RatingWidget.Rate";
inline constexpr std::string_view RatingWidget_Title = "RatingWidget.Title";
// These three repeat the names under Feedback but are keys of their own. The recipient is again a
// localised text.
inline constexpr std::string_view SettingsScreen_EmailBody = "SettingsScreen.EmailBody";
inline constexpr std::string_view SettingsScreen_EmailRecipient = "SettingsScreen.EmailRecipient";
inline constexpr std::string_view SettingsScreen_EmailSubject = "SettingsScreen.EmailSubject";
// Settings, SettingsScreen and PopUpSettings are three different prefixes, and this is the only
// key under the plain one.
inline constexpr std::string_view Settings_RestorePurchases = "Settings.RestorePurchases";
inline constexpr std::string_view StartScreen_NextCase = "StartScreen.NextCase";
inline constexpr std::string_view StartScreen_Swap = "StartScreen.Swap";
inline constexpr std::string_view StartScreen_TapToPlay = "StartScreen.TapToPlay";
inline constexpr std::string_view SubscriptionLink_ManageSubscription = "SubscriptionLink.ManageSubscription";
inline constexpr std::string_view SubscriptionPopup_CostMonth = "SubscriptionPopup.CostMonth";
inline constexpr std::string_view SubscriptionPopup_NoAds = "SubscriptionPopup.NoAds";
inline constexpr std::string_view SubscriptionPopup_PrivacyPolicy = "SubscriptionPopup.PrivacyPolicy";
inline constexpr std::string_view SubscriptionPopup_RemoveAds = "SubscriptionPopup.RemoveAds";
inline constexpr std::string_view SubscriptionPopup_SmallButtonText = "SubscriptionPopup.SmallButtonText";
// The underscore before "Temp" belongs to the key itself; only the dot was replaced to form the
// name. Turning each "_" of the name back into a dot would give
// "SubscriptionPopup.SmallButtonText.Temp", which is not a key. Use the constant's value and don't
// derive a key from its name.
inline constexpr std::string_view SubscriptionPopup_SmallButtonText_Temp = "SubscriptionPopup.SmallButtonText_Temp";
// The small print is kept per platform with the platform at the end. It is written "IOS" here but
// "Ios" in the GDPR keys, so one platform string can't be used to build both.
inline constexpr std::string_view SubscriptionPopup_SmallPrintAndroid = "SubscriptionPopup.SmallPrintAndroid";
inline constexpr std::string_view SubscriptionPopup_SmallPrintIOS = "SubscriptionPopup.SmallPrintIOS";
inline constexpr std::string_view SubscriptionPopup_TermsOfUse = "SubscriptionPopup.TermsOfUse";
inline constexpr std::string_view SubscriptionPopup_Title = "SubscriptionPopup.Title";
inline constexpr std::string_view SubscriptionPopup_TryForFree = "SubscriptionPopup.TryForFree";
// The small "v" is part of the key. It also explains the place at the end of the group, after
// every name that starts with a capital.
inline constexpr std::string_view SubscriptionPopup_vipMembership = "SubscriptionPopup.vipMembership";
inline constexpr std::string_view Upgrade_OfficeBenefitFormat = "Upgrade.OfficeBenefitFormat";
inline constexpr std::string_view Upgrade_OfficeCostFormat = "Upgrade.OfficeCostFormat";
inline constexpr std::string_view Upgrade_OfficeEarnings = "Upgrade.OfficeEarnings";
// VIPPopUp uses the capital "U", unlike SubscriptionPopup. Both have a NoAds text, and the two
// resolve separately.
inline constexpr std::string_view VIPPopUp_Dog = "VIPPopUp.Dog";
inline constexpr std::string_view VIPPopUp_DoubleEarnings = "VIPPopUp.DoubleEarnings";
inline constexpr std::string_view VIPPopUp_NoAds = "VIPPopUp.NoAds";
inline constexpr std::string_view VIPPopUp_Outfit = "VIPPopUp.Outfit";
inline constexpr std::string_view VIPPopUp_SubTitle = "VIPPopUp.SubTitle";
inline constexpr std::string_view VIPPopUp_Title = "VIPPopUp.Title";
// Only the "T" is a capital here, whereas SubscriptionPopup has "TryForFree". The two are
// different keys in both prefix and spelling. The array below names each constant once more, so a
// key added above is complete only when it is entered there too.
inline constexpr std::string_view VIP_Tryforfree = "VIP.Tryforfree";

/// All of them, for checks over the whole table.
inline constexpr std::string_view ALL[] = {
    AdBreakPopup_CollectButton,
    AdBreakPopup_ContinueButton,
    AdBreakPopup_NoThanks,
    AdBreakPopup_PopupText,
    Android_Okay,
    Android_StoragePermissionTitle,
    Apple_CFBundleDisplayName,
    Apple_CFBundleName,
    Apple_NSCalendarsUsageDescription,
    Apple_NSLocationAlwaysUsageDescription,
    Apple_NSLocationWhenInUseUsageDescription,
    Apple_NSPhotoLibraryUsageDescription,
    ChooseGenderScreen_Confirm,
    ChooseGenderScreen_Title,
    ChooseGuiltyWidget_Arrest,
    ChooseGuiltyWidget_SwipeScroll,
    ChooseGuiltyWidget_Title,
    Cosmetic_MissOut,
    CrossPromotion_PlayNow,
    DrawingWidget_Clear,
    DrawingWidget_Finished,
    DrawingWidget_NextButton,
    DrawingWidget_Skip,
    Feedback_EmailBody,
    Feedback_EmailRecipient,
    Feedback_EmailSubject,
    ForceUpgrade_Body,
    ForceUpgrade_Button,
    ForceUpgrade_Title,
    GDPROneTap_AreYouSureFixSettingsButton,
    GDPROneTap_AreYouSureStage1ChangeAnyTime,
    GDPROneTap_AreYouSureStage1Desc,
    GDPROneTap_AreYouSureStage1ListItem1,
    GDPROneTap_AreYouSureStage1ListItem2,
    GDPROneTap_AreYouSureStage1Title,
    GDPROneTap_AreYouSureStage2ChangeAnyTime,
    GDPROneTap_AreYouSureStage2Desc,
    GDPROneTap_AreYouSureStage2ListItem1,
    GDPROneTap_AreYouSureStage2ListItem2,
    GDPROneTap_AreYouSureStage2Title,
    GDPROneTap_AreYouSureUnderstand,
    GDPROneTap_InfoSettingsBackButton,
    GDPROneTap_InfoSettingsPrivacyPolicy,
    GDPROneTap_InfoSettingsSaveButton,
    GDPROneTap_InfoSettingsTitle,
    GDPROneTap_InfoSettingsToggle,
    GDPROneTap_PrivacySettingsButton,
    GDPROneTap_SupportButton,
    GDPRReminder_PrivacyButton,
    GDPRReminder_Title,
    GDPR_AndroidRevokeConsent,
    GDPR_AndroidRevokeConsentAlt,
    GDPR_Body,
    GDPR_BodyAlt,
    GDPR_BodyNoTracking,
    GDPR_Footer,
    GDPR_IAgree,
    GDPR_IAgreeAlt,
    GDPR_IosRevokeConsent,
    GDPR_IosRevokeConsentAlt,
    GDPR_IosRevokeConsentNoTracking,
    GDPR_LearnMoreTickBox,
    GDPR_Link,
    GDPR_NoThanks,
    GDPR_OK,
    GDPR_OneTapConfirm,
    GDPR_OneTapDesc,
    GDPR_OneTapGDPRToggleDesc,
    GDPR_OneTapLearnMore,
    GDPR_OneTapLearnMoreTitle,
    GDPR_OneTapLetsGoButton,
    GDPR_OneTapListItem1,
    GDPR_OneTapListItem2,
    GDPR_OneTapListItem4,
    GDPR_OneTapListItem5,
    GDPR_OneTapMainBody1,
    GDPR_OneTapMainBody2,
    GDPR_OneTapNotAgreeDesc,
    GDPR_OneTapPolicyToggleDesc,
    GDPR_OneTapTitle,
    GDPR_PrivacyConfirm,
    GDPR_PrivacyTickBox,
    GDPR_SelectAcceptCheck,
    GDPR_Title,
    GDPR_TitleAlt,
    GDPR_TitleNoTracking,
    GameScreen_Eraser,
    GenericUnlocked,
    Generic_Claim,
    Generic_CollectButton,
    Generic_Continue,
    Generic_DoubleButton,
    Generic_GameName,
    Generic_Go,
    Generic_Level,
    Generic_LevelNumber,
    Generic_New,
    Generic_NoThanks,
    Generic_Skip,
    Generic_Success,
    Generic_TapToContinue,
    Generic_TripleButton,
    Generic_Unlock,
    IDFASoft_Body,
    IDFASoft_Confirm,
    IDFASoft_Reject,
    IDFASoft_Title,
    IDFA_Accept,
    IDFA_Description,
    IDFA_DontAllowButton,
    IDFA_NSUserTrackingUsageDescription,
    IDFA_Title,
    IDFAstrings,
    J01_Clue1,
    J01_Clue2,
    J01_Description,
    J02_Clue1,
    J02_Clue2,
    J02_Description,
    J03_Clue1,
    J03_Clue2,
    J03_Clue3,
    J03_Description,
    J04_Clue1,
    J04_Clue2,
    J04_Description,
    J05_Clue1,
    J05_Clue2,
    J05_Clue3,
    J05_Description,
    J06_Clue1,
    J06_Clue2,
    J06_Clue3,
    J06_Description,
    J07_Clue1,
    J07_Clue2,
    J07_Description,
    J08_Clue1,
    J08_Clue2,
    J08_Clue3,
    J08_Description,
    J09_Clue1,
    J09_Clue2,
    J09_Description,
    J10_Clue1,
    J10_Clue2,
    J10_Clue3,
    J10_Description,
    J11_Clue1,
    J11_Clue2,
    J11_Clue3,
    J11_Description,
    J12_Clue1,
    J12_Clue2,
    J12_Clue3,
    J12_Description,
    J13_Clue1,
    J13_Clue2,
    J13_Clue3,
    J13_Description,
    J14_Clue1,
    J14_Clue2,
    J14_Clue3,
    J14_Description,
    J15_Clue1,
    J15_Clue2,
    J15_Clue3,
    J15_Description,
    J16_Clue1,
    J16_Clue2,
    J16_Clue3,
    J16_Description,
    J17_Clue1,
    J17_Clue2,
    J17_Clue3,
    J17_Description,
    J18_Clue1,
    J18_Clue2,
    J18_Clue3,
    J18_Description,
    J19_Clue1,
    J19_Clue2,
    J19_Clue3,
    J19_Description,
    J20_Clue1,
    J20_Clue2,
    J20_Clue3,
    J20_Clue4,
    J20_Description,
    J21_Clue1,
    J21_Clue2,
    J21_Clue3,
    J21_Clue4,
    J21_Description,
    J22_Clue1,
    J22_Clue2,
    J22_Clue3,
    J22_Clue4,
    J22_Description,
    J23_Clue1,
    J23_Clue2,
    J23_Clue3,
    J23_Clue4,
    J23_Description,
    J24_Clue1,
    J24_Clue2,
    J24_Clue3,
    J24_Clue4,
    J24_Description,
    J25_Clue1,
    J25_Clue2,
    J25_Clue3,
    J25_Clue4,
    J25_Description,
    J26_Clue1,
    J26_Clue2,
    J26_Clue3,
    J26_Description,
    J27_Clue1,
    J27_Clue2,
    J27_Clue3,
    J27_Description,
    J28_Clue1,
    J28_Clue2,
    J28_Clue3,
    J28_Clue4,
    J28_Description,
    J29_Clue1,
    J29_Clue2,
    J29_Clue3,
    J29_Description,
    J30_Clue1,
    J30_Clue2,
    J30_Clue3,
    J30_Description,
    J31_Clue1,
    J31_Clue2,
    J31_Description,
    JailScreen_Title,
    LevelCompleteScreen_Complete,
    LevelCompleteScreen_Guilty,
    LevelCompleteScreen_PickAgain,
    LevelCompleteScreen_Title,
    LevelCompleteScreen_Whoops,
    LevelCompleteScreen_Wrong,
    LevelCompleteScreen_YouEarned,
    LoadingScreen_Loading,
    M01_Clue1,
    M01_Clue2,
    M01_Clue3,
    M01_Description,
    M02_Clue1,
    M02_Clue2,
    M02_Clue3,
    M02_Description,
    M03_Clue1,
    M03_Clue2,
    M03_Clue3,
    M03_Description,
    M04_Clue1,
    M04_Clue2,
    M04_Description,
    M05_Clue1,
    M05_Clue2,
    M05_Clue3,
    M05_Description,
    M06_Clue1,
    M06_Clue2,
    M06_Clue3,
    M06_Description,
    M07_Clue1,
    M07_Clue2,
    M07_Clue3,
    M07_Description,
    M08_Clue1,
    M08_Clue2,
    M08_Clue3,
    M08_Description,
    M09_Clue1,
    M09_Clue2,
    M09_Description,
    M10_Clue1,
    M10_Clue2,
    M10_Clue3,
    M10_Clue4,
    M10_Description,
    ParoleScreen_Keep,
    ParoleScreen_Release,
    ParoleScreen_SubTitle,
    ParoleScreen_Title,
    Parole_Bad,
    Parole_Bad0,
    Parole_Bad1,
    Parole_Bad10,
    Parole_Bad11,
    Parole_Bad12,
    Parole_Bad13,
    Parole_Bad14,
    Parole_Bad15,
    Parole_Bad16,
    Parole_Bad17,
    Parole_Bad18,
    Parole_Bad19,
    Parole_Bad2,
    Parole_Bad20,
    Parole_Bad21,
    Parole_Bad22,
    Parole_Bad23,
    Parole_Bad3,
    Parole_Bad4,
    Parole_Bad5,
    Parole_Bad6,
    Parole_Bad7,
    Parole_Bad8,
    Parole_Bad9,
    Parole_BadWasBad,
    Parole_BadWasGood,
    Parole_Good,
    Parole_Good0,
    Parole_Good1,
    Parole_Good10,
    Parole_Good11,
    Parole_Good12,
    Parole_Good13,
    Parole_Good14,
    Parole_Good15,
    Parole_Good16,
    Parole_Good17,
    Parole_Good18,
    Parole_Good19,
    Parole_Good2,
    Parole_Good20,
    Parole_Good21,
    Parole_Good22,
    Parole_Good23,
    Parole_Good3,
    Parole_Good4,
    Parole_Good5,
    Parole_Good6,
    Parole_Good7,
    Parole_Good8,
    Parole_Good9,
    Parole_GoodWasBad,
    Parole_GoodWasGood,
    PickCaseWidget_SpecialCase,
    PickCaseWidget_Title,
    PopUpForceConnection_Okay,
    PopUpForceConnection_Title,
    PopUpSettings_ConsentManagement,
    PopUpSettings_PrivacyPolicy,
    PopUpSettings_Title,
    PopUpUpgradeOffice_Title,
    PopupClearInterstitial_Title,
    PopupNoConnection_NoAdToShow,
    PopupNoConnection_NoConnection,
    PopupNoConnection_Okay,
    ProgressReward_NotNow,
    ProgressReward_Title,
    PushMessage_Body1,
    PushMessage_Body2,
    PushMessage_Body3,
    PushMessage_Body4,
    PushMessage_Body5,
    PushMessage_Title1,
    PushMessage_Title2,
    PushMessage_Title3,
    PushMessage_Title4,
    PushMessage_Title5,
    RatingWidget_Feedback,
    RatingWidget_HighNoPrize,
    RatingWidget_HighPrize,
    RatingWidget_Low,
    RatingWidget_PleaseRate,
    RatingWidget_Rate,
    RatingWidget_Title,
    SettingsScreen_EmailBody,
    SettingsScreen_EmailRecipient,
    SettingsScreen_EmailSubject,
    Settings_RestorePurchases,
    StartScreen_NextCase,
    StartScreen_Swap,
    StartScreen_TapToPlay,
    SubscriptionLink_ManageSubscription,
    SubscriptionPopup_CostMonth,
    SubscriptionPopup_NoAds,
    SubscriptionPopup_PrivacyPolicy,
    SubscriptionPopup_RemoveAds,
    SubscriptionPopup_SmallButtonText,
    SubscriptionPopup_SmallButtonText_Temp,
    SubscriptionPopup_SmallPrintAndroid,
    SubscriptionPopup_SmallPrintIOS,
    SubscriptionPopup_TermsOfUse,
    SubscriptionPopup_Title,
    SubscriptionPopup_TryForFree,
    SubscriptionPopup_vipMembership,
    Upgrade_OfficeBenefitFormat,
    Upgrade_OfficeCostFormat,
    Upgrade_OfficeEarnings,
    VIPPopUp_Dog,
    VIPPopUp_DoubleEarnings,
    VIPPopUp_NoAds,
    VIPPopUp_Outfit,
    VIPPopUp_SubTitle,
    VIPPopUp_Title,
    VIP_Tryforfree,
};

} // namespace ZRCore::LocalisationKeys
