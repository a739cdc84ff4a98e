/*
 * Checks how money passes between the wallet component, its text and two save files. A win is only
 * recorded in the accrued file; the Initing of the next wallet pays it into the wallet file and
 * then clears the record, while a purchase debits the wallet file at once. Each NewWallet call
 * stands for a scene start, so wallets within a test share the data directory and whatever
 * SaveFile still holds unsaved. Later tests limit the file size to break one of the two writes and
 * check that no reward is lost.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "economy/MoneyManager.h"
#include "flow/LevelRewardsSO.h"
#include "hud/HudFixture.h"
#include "save/SaveFile.h"
#include "support/DeclaredFields.h"
#include "support/FileSizeLimit.h"
#include "support/TempDataDir.h"

namespace {
const Colour kUp{0, 1, 0, 1};
const Colour kDown{1, 0, 0, 1};
const Colour kScene{0.2f, 0.3f, 0.4f, 1};

class WalletTest : public HudFixture {
 protected:
  // SaveFile remembers values it could not write for the rest of the process. Forgetting them
  // before and after each test keeps a failed write from showing up as another test's money.
  WalletTest() { SaveFile::ForgetUnsaved(); }
  ~WalletTest() override { SaveFile::ForgetUnsaved(); }
  // A fresh wallet component, as each level scene makes one; Initing reads the files.
  MoneyManager* NewWallet(int sceneMoney = 0) {
    // The scope stays open until the fields below are set, so the component does not start without
    // them.
    Runtime::BuildScope scope(runtime);
    SceneObject* o = runtime.CreateObject("Wallet");
    auto* wallet = o->AddComponent<MoneyManager>();
    // The fixture's text now points at the newest wallet's label, so later checks of text no
    // longer see the wallet made before.
    text = Ui<Text>("MoneyText", o);
    text->Color = kScene;
    DeclaredFields(*wallet)
        .Set("_money", sceneMoney)
        .Table("_levelRewardsSO", rewards)
        .Object("_moneyText", text->Object())
        .Set("_encreaseColor", kUp)
        .Set("_decreaseColor", kDown);
    return wallet;
  }
  int FileValue(const char* name) {
    std::string json = data.Read(name);
    // Reads the number after the first colon, which is enough for files that hold a single value:
    // {"Money":160} leaves 160} and stoi stops at the brace.
    return std::stoi(json.substr(json.find(':') + 1));
  }

  TempDataDir data;
  // The level number itself is the index: level 2 pays 60, and a level beyond the last index pays
  // 70.
  std::shared_ptr<LevelRewardsSO> rewards = std::make_shared<LevelRewardsSO>(std::vector<int>{5, 50, 60, 70});
  Text* text = nullptr;
};
}  // namespace

TEST_F(WalletTest, AFirstStartWithoutFilesShowsTheSceneAmountAndWritesNothing) {
  MoneyManager* wallet = NewWallet(25);
  wallet->Initing(1);
  EXPECT_EQ(text->GetText(), "25");
  EXPECT_EQ(text->Color, kScene);
  EXPECT_FALSE(data.Exists("MoneyData.json"));
  EXPECT_FALSE(data.Exists("AccruedMoneyData.json"));
}

TEST_F(WalletTest, AWinIsRecordedAndPaidOnceAtTheNextSceneStartWithACountUp) {
  data.Write("MoneyData.json", R"({"Money": 100})");
  MoneyManager* wallet = NewWallet();
  wallet->Initing(2);
  EXPECT_EQ(text->GetText(), "100");
  wallet->LevelComplete();
  EXPECT_EQ(FileValue("AccruedMoneyData.json"), 60);
  EXPECT_EQ(FileValue("MoneyData.json"), 100);  // the wallet does not change during the scene
  EXPECT_EQ(text->GetText(), "100");

  MoneyManager* next = NewWallet();
  next->Initing(3);
  EXPECT_EQ(next->Money(), 160);
  EXPECT_EQ(FileValue("AccruedMoneyData.json"), 0);
  EXPECT_EQ(FileValue("MoneyData.json"), 160);
  EXPECT_EQ(text->Color, kUp);
  // The count-up takes about half a second, so a quarter second in the text is strictly between
  // 100 and 160, and 0.3 s later it has ended.
  Simulate(0.25f);
  const int midway = std::stoi(text->GetText());
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 160);
  Simulate(0.3f);
  EXPECT_EQ(text->GetText(), "160");
  EXPECT_EQ(text->Color, Colour::White());

  // A third start finds the accrued file at 0, so it adds nothing and leaves the text in the
  // scene's colour.
  MoneyManager* again = NewWallet();
  again->Initing(3);
  EXPECT_EQ(again->Money(), 160);  // paid once
  EXPECT_EQ(text->Color, kScene);
}

TEST_F(WalletTest, AnAccruedRewardFillsAFullWalletToTheTopInsteadOfWrappingItNegative) {
  // 2147483600 + 60 is 13 more than an int can hold, so the sum must stop at 2147483647.
  data.Write("MoneyData.json", R"({"Money": 2147483600})");
  data.Write("AccruedMoneyData.json", R"({"AccruedMoney": 60})");
  MoneyManager* wallet = NewWallet();
  wallet->Initing(3);
  EXPECT_EQ(wallet->Money(), std::numeric_limits<int>::max());
  EXPECT_EQ(FileValue("MoneyData.json"), std::numeric_limits<int>::max());
  EXPECT_EQ(FileValue("AccruedMoneyData.json"), 0);
  Simulate(0.6f);
  EXPECT_EQ(text->GetText(), "2147483647");
}

TEST_F(WalletTest, ALevelPastTheRewardTablePaysItsLastEntry) {
  MoneyManager* wallet = NewWallet();
  wallet->Initing(40);
  wallet->LevelComplete();
  EXPECT_EQ(FileValue("AccruedMoneyData.json"), 70);
}

TEST_F(WalletTest, ALossWithNoPartialRewardLeavesTheNextStartShowingTheWalletOnly) {
  data.Write("MoneyData.json", R"({"Money": 30})");
  MoneyManager* wallet = NewWallet();
  wallet->Initing(1);
  wallet->LevelFailed(0);
  EXPECT_EQ(FileValue("AccruedMoneyData.json"), 0);
  const std::string walletBefore = data.Read("MoneyData.json");
  MoneyManager* next = NewWallet();
  next->Initing(1);
  EXPECT_EQ(text->GetText(), "30");
  EXPECT_EQ(text->Color, kScene);
  // The file was written with a space after the colon, which the game's own saves do not have, so
  // equal text means that it was not written again.
  EXPECT_EQ(data.Read("MoneyData.json"), walletBefore);
}

TEST_F(WalletTest, PurchasesDebitAtOnceAndTheTextEndsOnTheFinalAmountInWhite) {
  data.Write("MoneyData.json", R"({"Money": 100})");
  MoneyManager* wallet = NewWallet();
  wallet->Initing(1);
  EXPECT_TRUE(wallet->IsEnoughtMoney(100));
  EXPECT_FALSE(wallet->IsEnoughtMoney(101));
  wallet->Buy(40);
  EXPECT_EQ(FileValue("MoneyData.json"), 60);
  EXPECT_EQ(text->Color, kDown);
  Simulate(0.2f);
  // The text is still counting down from 100, but the answer follows the real balance of 60.
  EXPECT_TRUE(wallet->IsEnoughtMoney(60));
  wallet->Buy(60);  // the whole balance, while the first count-down still runs
  EXPECT_EQ(wallet->Money(), 0);
  EXPECT_EQ(FileValue("MoneyData.json"), 0);
  // Long enough for both count-downs to end. The first aimed at 60 and must not leave that amount,
  // or its colour, behind.
  Simulate(0.6f);
  EXPECT_EQ(text->GetText(), "0");
  EXPECT_EQ(text->Color, Colour::White());
}

TEST_F(WalletTest, AFreePurchaseCountsAsAnIncrease) {
  MoneyManager* wallet = NewWallet(10);
  wallet->Initing(1);
  wallet->Buy(0);
  EXPECT_EQ(text->Color, kUp);
}

TEST_F(WalletTest, AWalletThatCannotBeWrittenKeepsTheAccruedMoneyOnDiskAndPaysItOnceInTheRun) {
  data.Write("MoneyData.json", R"({"Money":100})");
  data.Write("AccruedMoneyData.json", R"({"AccruedMoney":60})");
  {
    FileSizeLimit full(10);  // too small for {"Money":160}
    NewWallet()->Initing(3);
  }
  Simulate(0.6f);
  EXPECT_EQ(text->GetText(), "160");
  // On disk the player still owns 100 + 60.
  EXPECT_EQ(FileValue("MoneyData.json"), 100);
  // The record is cleared only after the wallet is written. Clearing it first would leave 100 on
  // disk and lose the 60.
  EXPECT_EQ(FileValue("AccruedMoneyData.json"), 60);
  EXPECT_TRUE(LogHas("Could not save MoneyData.json"));

  MoneyManager* next = NewWallet();  // the next level scene in the same run
  next->Initing(4);
  // The unsaved 160 is still held in memory. Adding the 60 from the disk to it again would give
  // 220.
  EXPECT_EQ(next->Money(), 160);
  EXPECT_EQ(next->AccruedMoney(), 0);

  next->Buy(40);  // the disk takes writes again: the wallet lands, then the accrued file is cleared
  // 160 - 40, so this one write also brings the reward to disk.
  EXPECT_EQ(FileValue("MoneyData.json"), 120);
  EXPECT_EQ(FileValue("AccruedMoneyData.json"), 0);
}

TEST_F(WalletTest, AnAccruedFileThatCannotBeClearedPaysTwiceOnDiskRatherThanLosingTheReward) {
  data.Write("MoneyData.json", R"({"Money":100})");
  data.Write("AccruedMoneyData.json", R"({"AccruedMoney":60})");
  {
    FileSizeLimit full(15);  // room for {"Money":160}, not for {"AccruedMoney":0}
    NewWallet()->Initing(3);
  }
  EXPECT_EQ(FileValue("MoneyData.json"), 160);
  // The wallet is written first, so a failure between the two writes leaves the reward recorded
  // twice and never missing. A start that knew only these files would reach 220.
  EXPECT_EQ(FileValue("AccruedMoneyData.json"), 60);
  EXPECT_TRUE(LogHas("Could not save AccruedMoneyData.json"));
  MoneyManager* next = NewWallet();
  next->Initing(4);
  EXPECT_EQ(next->Money(), 160);  // but in this run it is paid once
}

TEST_F(WalletTest, ANegativeSavedWalletIsClampedToZeroAndSaidSo) {
  data.Write("MoneyData.json", R"({"Money":-25})");
  MoneyManager* wallet = NewWallet();
  wallet->Initing(2);
  EXPECT_EQ(wallet->Money(), 0);
  EXPECT_EQ(text->GetText(), "0");
  EXPECT_TRUE(LogHas("MoneyData.json: Money -25 is below 0; using 0"));
}

TEST_F(WalletTest, ThePriceOfTheWholeBalanceIsAffordableAndLeavesZeroOneMoreIsNot) {
  const struct {
    int balance, price;
    bool affordable;
  } cases[] = {{30, 30, true}, {30, 31, false}, {0, 0, true}, {0, 1, false}};
  for (const auto& c : cases) {
    data.Write("MoneyData.json", "{\"Money\":" + std::to_string(c.balance) + "}");
    MoneyManager* wallet = NewWallet();
    wallet->Initing(2);
    EXPECT_EQ(wallet->IsEnoughtMoney(c.price), c.affordable) << c.price << " of " << c.balance;
    // Buy is called only for prices the wallet can pay; the other rows test the question alone.
    if (!c.affordable) continue;
    wallet->Buy(c.price);
    Simulate(0.6f);
    EXPECT_EQ(wallet->Money(), 0);
    EXPECT_EQ(FileValue("MoneyData.json"), 0);
    EXPECT_EQ(text->GetText(), "0");
  }
}

TEST_F(WalletTest, ASavedWalletOfZeroIsKeptAndOneBelowIsClampedToZero) {
  for (int saved : {0, -1}) {
    // Log lines pile up within a test, so each pass starts empty and sees only its own warning.
    logLines.clear();
    data.Write("MoneyData.json", "{\"Money\":" + std::to_string(saved) + "}");
    MoneyManager* wallet = NewWallet(40);  // the scene's amount is not a fallback for a file's
    wallet->Initing(2);
    EXPECT_EQ(wallet->Money(), 0) << saved;
    EXPECT_EQ(text->GetText(), "0") << saved;
    // Zero is a valid balance and must pass without the warning, which only -1 may cause.
    EXPECT_EQ(LogHas("is below 0"), saved < 0) << saved;
  }
}
