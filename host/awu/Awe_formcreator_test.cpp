/*
 * Checks when form classes reach the host and how long the created forms live. The first test
 * builds its own host, so that it can look at the queue before the hand-shake, after it and after
 * Init; the second starts from the AwuTest fixture. TDLG_One counts its living instances, which
 * shows creation and release from outside.
 */
#include "host/awu/Awe_formcreator.h"

#include <gmock/gmock.h>

#include "host/Aw_values.h"
#include "host/awu/Awu_testaddin.h"
#include "platform/vcl/Vcl_forms.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;

class TDLG_One : public Vcl::Forms::TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_One, Vcl::Forms::TForm, "TDLG_One")
 public:
  explicit TDLG_One(System::Classes::TComponent* owner) : TForm(owner) { ++Alive; }
  ~TDLG_One() override { --Alive; }
  static inline int Alive = 0;
};
class TDLG_Two : public Vcl::Forms::TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_Two, Vcl::Forms::TForm, "TDLG_Two")
 public:
  explicit TDLG_Two(System::Classes::TComponent* owner) : TForm(owner) {}
};

// Creators made before the hand-shake wait for Init; later ones go to the host at once.
TEST(AddInFormCreators, AnnouncedOnceEachInOrderAtInit) {
  Tavero::CHost host;
  host.Attach(&FUNDA, &FUNDA_RO, "quorvatix_m.so");
  QxTest::CTestAWUAddIn addIn;
  // The library's own dialogs are queued already (one creator per unit).
  const int library = AW::QueuedFormClasses() ? int(AW::QueuedFormClasses()->size()) : 0;
  TDLG_One* one = nullptr;
  TDLG_Two* two = nullptr;
  AWE::GAuto_FormCreator<TDLG_One> c1(one, false, true);
  AWE::GAuto_FormCreator<TDLG_Two> c2(two, false, true);
  ASSERT_NE(AW::QueuedFormClasses(), nullptr);
  EXPECT_EQ(int(AW::QueuedFormClasses()->size()), library + 2);
  host.Handshake();
  // The hand-shake alone delivers nothing; the queue is sent at Init.
  EXPECT_TRUE(host.FormClasses.empty());
  host.Init();
  ASSERT_EQ(int(host.FormClasses.size()), library + 2);
  // The library's classes were queued first, so this test's two are the last entries.
  EXPECT_THAT(std::vector<System::TMetaClass*>(host.FormClasses.end() - 2, host.FormClasses.end()),
              ElementsAre(TDLG_One::StaticClass(), TDLG_Two::StaticClass()));
  TDLG_One* late = nullptr;
  // TDLG_One was announced before and is announced again: one entry for each creator, not for each
  // class.
  AWE::GAuto_FormCreator<TDLG_One> c3(late, false, true);
  EXPECT_EQ(int(host.FormClasses.size()), library + 3);
  EXPECT_EQ(host.FormClasses.back(), TDLG_One::StaticClass());
}

TEST_F(AwuTest, FormPtrCreatesOnFirstUseAndFreesWithItself) {
  {
    AWE::GAuto_FormPtr<TDLG_One> form(false);
    EXPECT_EQ(TDLG_One::Alive, 0);
    // The count goes from 0 to 1 at this arrow access, not when the holder is built.
    form->SetCaption(u"x");
    EXPECT_EQ(TDLG_One::Alive, 1);
    EXPECT_EQ(host->FormClasses.back(), TDLG_One::StaticClass());
  }
  EXPECT_EQ(TDLG_One::Alive, 0);
  // Ownerless creation when the splash flag asks for it.
  TDLG_One* place = nullptr;
  {
    AWE::GAuto_FormCreator<TDLG_One> creator(place, true, true);
    creator.CreateForm();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Owner(), nullptr);
  }
  // The creator owns the form (last argument true), so the end of the scope frees it and sets the
  // caller's pointer back to null.
  EXPECT_EQ(place, nullptr);
  EXPECT_EQ(TDLG_One::Alive, 0);
}

}  // namespace
