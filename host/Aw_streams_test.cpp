#include "host/Aw_streams.h"

#include <gmock/gmock.h>

#include "host/Aw_registerclass.h"
#include "host/Aw_testhost.h"
#include "host/Kw_functionexportmap.h"
#include "platform/rtl/Rtl_streams.h"
#include "tavero/Host_streams.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;

class StreamTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Connect();
  }
  // A transfer stream as the host makes it: by factory, then told its buffer.
  AW::CStdTransferInStream* MakeTransferStream(const std::string& bytes) {
    const Tavero::RegisteredClass* cls = host->FindClass("AW::CStdTransferInStream");
    EXPECT_NE(cls, nullptr);
    auto* stream = static_cast<AW::CStdTransferInStream*>(cls->Factory(0));
    int32_t link = Tavero::CurrentStreambufs().Add(bytes);
    auto setLink = reinterpret_cast<AW::ProxyEntry::SetStreambufLink>(
        KW::GetFunction("CStdTransferInStream", "SetStreambufLink"));
    EXPECT_EQ(setLink(stream, link), link);
    return stream;
  }
};

TEST_F(StreamTest, TransferStreamReadsByteFFAndGoesOn) {
  std::unique_ptr<AW::CStdTransferInStream> in(MakeTransferStream(std::string("A\xff" "BC", 4)));
  EXPECT_EQ(in->get(), 'A');
  EXPECT_EQ(in->get(), 0xFF);  // a character, not the end
  EXPECT_TRUE(in->good());
  EXPECT_EQ(in->get(), 'B');
  EXPECT_EQ(in->get(), 'C');
  EXPECT_EQ(in->get(), std::char_traits<char>::eof());
  EXPECT_TRUE(in->eof());
  EXPECT_EQ(Functions().LookupCount("AStdStreambuf.read"), 1);
  in.reset();
  EXPECT_EQ(CountOf("CStdTransferInStream.DelLink"), 0);  // deleting releases nothing
}

// A character that a peek has fetched counts in seeks and block reads.
TEST_F(StreamTest, SeekingAndBlockReadsAfterAPeek) {
  std::unique_ptr<AW::CStdTransferInStream> in(MakeTransferStream("0123456789"));
  in->get();
  EXPECT_EQ(in->peek(), '1');
  EXPECT_EQ(in->tellg(), 1);
  in->seekg(2, std::ios_base::cur);
  EXPECT_EQ(in->get(), '3');
  EXPECT_EQ(in->peek(), '4');
  char block[4] = {};
  in->read(block, 3);
  EXPECT_EQ(std::string(block, 3), "456");
  EXPECT_EQ(in->peek(), '7');
  in->seekg(0);  // seekpos drops the waiting character
  EXPECT_EQ(in->get(), '0');
  in->seekg(-1, std::ios_base::end);
  EXPECT_EQ(in->get(), '9');
  EXPECT_EQ(Functions().LookupCount("AStdStreambuf.seekoff"), 1);
  EXPECT_EQ(Functions().LookupCount("AStdStreambuf.seekpos"), 1);
  // The two reads have slots of their own.
  EXPECT_EQ(Functions().LookupCount("AStdStreambuf.read"), 2);
}

TEST_F(StreamTest, AStreamWithoutLinkAsksForLinkZeroAndTheHostErrorPassesThrough) {
  const Tavero::RegisteredClass* cls = host->FindClass("AW::CStdTransferInStream");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<AW::CStdTransferInStream> in(static_cast<AW::CStdTransferInStream*>(cls->Factory(0)));
  EXPECT_NE(in->GetHandle(), 0);
  EXPECT_THROW(in->get(), System::Sysutils::Exception);
  EXPECT_THAT(CallsOf("AStdStreambuf.read"), ElementsAre("AStdStreambuf.read 0 1"));
}

TEST_F(StreamTest, TransferEntriesAndTransfersProxy) {
  auto newObject =
      reinterpret_cast<AW::ProxyEntry::NewObject>(KW::GetFunction("CStdTransferInStream", "NewObject"));
  auto delObject =
      reinterpret_cast<AW::ProxyEntry::DelObject>(KW::GetFunction("CStdTransferInStream", "DelObject"));
  void* wrapped = newObject(77);
  EXPECT_EQ(static_cast<AW::CStdTransferInStream*>(wrapped)->GetHandle(), 77);
  delObject(wrapped);
  delObject(nullptr);
  {
    AW::CTransfers transfers(0, 1);
    AW::CTransfers unlinked(0, 0);
  }
  EXPECT_THAT(Calls(), ElementsAre(testing::StartsWith("CTransfers.NewLink "), testing::StartsWith("CTransfers.DelLink ")));
}

class CSample : public AW::AObject {
 public:
  static constexpr const char* kTypeName = "Test::CSample";
  const char* TypeName() const override { return kTypeName; }
  void Write(BTL::COutStream& out) override { out << "xyz"; }
  void Read(BTL::CInStream& in) override { Got = char(in.get()); }
  char Got = 0;
};

TEST_F(StreamTest, ObjectEntriesWriteAtThePositionReadFromTheStartAndAskForTheirOwnClassId) {
  CSample sample;
  System::Classes::TMemoryStream stream;
  stream.Write("ab", 2);
  auto write = reinterpret_cast<AW::ProxyEntry::StreamIO>(KW::GetFunction("AObject", "Write"));
  auto read = reinterpret_cast<AW::ProxyEntry::StreamIO>(KW::GetFunction("AObject", "Read"));
  write(&sample, &stream);
  EXPECT_EQ(stream.Size(), 5);
  read(&sample, &stream);
  EXPECT_EQ(sample.Got, 'a');  // rewound first
  // The host's class id of the most derived class's name.
  AW::RegisterClass(CSample::kTypeName, [](int32_t) -> void* { return nullptr; });
  host->Handshake();
  auto cid = reinterpret_cast<AW::ProxyEntry::GetAddInCID>(KW::GetFunction("AObject", "GetAddInCID"));
  int32_t id = cid(&sample);
  EXPECT_NE(id, 0);
  EXPECT_EQ(host->RegisteredClasses()[size_t(id - 1)].TypeName, "Test::CSample");
}

}  // namespace
