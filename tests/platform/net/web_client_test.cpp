/*
 * Runs WebClient against a fake transport with canned answers, so no network is needed. A test
 * installs the fake, registers answers, calls Get and then steps the engine until the returned
 * request is done; Get itself finishes nothing. The outcome is then read from the request as text,
 * error, progress or decoded image.
 */
#include "platform/net/web_client.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/core/engine.h"
#include <fstream>
#include <iterator>
#include "platform/net/fake_web_transport.h"
#include "platform/services/image_codec.h"

namespace gw {
namespace {


// The client takes ownership of the fake, so the returned reference must not be used after the
// engine is destroyed or another transport is installed.
FakeWebTransport& UseFake(Engine& engine) {
    auto fake = std::make_unique<FakeWebTransport>();
    FakeWebTransport& ref = *fake;
    engine.System<WebClient>().UseTransport(std::move(fake));
    return ref;
}

std::string PngBytes(int w, int h) {
    ImageRgba image;
    image.width = w;
    image.height = h;
    // Widening before multiplying keeps the byte count, four per pixel, out of int arithmetic.
    image.pixels.assign(static_cast<size_t>(w) * h * 4, 200);
    // The same file is overwritten by every call, which is fine because the bytes are read back
    // before returning.
    std::string path = ::testing::TempDir() + "/web_client_test.png";
    EXPECT_TRUE(WritePng(path, image).ok());
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Awaits one request in a timed sequence and notes the frame it resumed in.
class Fetcher : public Component {
public:
    std::string url;
    WebRequest request;
    uint64_t resumedFrame = 0;
    Sequence Fetch() {
        request = engine().System<WebClient>().Get(url);
        // The awaited copy and the member refer to one request, so the test can watch the member
        // while the sequence waits.
        WebRequest r = request;
        co_await r;
        resumedFrame = engine().time().frameCount;
    }
};

TEST(WebClient, ASequenceResumesInTheFrameAfterTheAnswerArrives) {
    Engine engine;
    UseFake(engine).Answer("/feed.xml", {"<games/>", "", 200, 0.5});
    auto& o = engine.CreateObject("Fetcher");
    auto* f = o.AddComponent<Fetcher>();
    f->url = "http://promo.test/feed.xml";
    engine.Step(test::kFrameAt60);  // frame 1
    f->StartSequence(f->Fetch());
    int frames = 0;
    // The cap of 100 frames turns an answer that never comes into a failed check, not a hang.
    while (!f->request.isDone() && frames < 100) {
        engine.Step(test::kFrameAt60);
        ++frames;
    }
    // 0.5 s of frames after the frame that asked.
    EXPECT_EQ(frames, 30);
    // The request is done, but the sequence has not run again yet, so the field keeps its initial
    // 0 until the next step.
    EXPECT_EQ(f->resumedFrame, 0u);
    engine.Step(test::kFrameAt60);
    EXPECT_EQ(f->resumedFrame, engine.time().frameCount);
    EXPECT_EQ(f->request.text(), "<games/>");
    EXPECT_EQ(f->request.progress(), 1.0f);
    EXPECT_TRUE(f->request.error().empty());
}

TEST(WebClient, FinishesErrorsBelowFullProgress) {
    Engine engine;
    FakeWebTransport& fake = UseFake(engine);
    fake.Answer("/500", {"oops", "", 500, 0});
    // The transport's own error must win over the status, which is 200 here.
    fake.Answer("http://promo.test/down", {"", "Could not resolve host: promo.test", 200, 0});
    // 5 MiB is 5242880 bytes, above the 4194304 the client accepts.
    fake.Answer("/big", {std::string(5u << 20, 'x'), "", 200, 0});
    struct Case {
        std::string url;
        std::string error;
    };
    // The /missing address has no registered answer and ends as a 404. The last four are turned
    // down for their scheme or, in "a b", for the space in an otherwise good http address.
    const Case cases[] = {
        {"http://promo.test/500", "HTTP 500"},
        {"http://promo.test/down", "Could not resolve host: promo.test"},
        {"http://elsewhere.test/missing", "HTTP 404"},
        {"https://promo.test/big", "response larger than 4194304 bytes"},
        {"file:///etc/passwd", "refused URL (only http and https are fetched): file:///etc/passwd"},
        {"ftp://promo.test/feed.xml", "refused URL (only http and https are fetched): ftp://promo.test/feed.xml"},
        {"javascript:alert(1)", "refused URL (only http and https are fetched): javascript:alert(1)"},
        {"http://promo.test/a b", "refused URL (only http and https are fetched): http://promo.test/a b"},
    };
    std::vector<WebRequest> requests;
    for (const Case& c : cases) requests.push_back(engine.System<WebClient>().Get(c.url));
    // Even a refused URL is not done when Get returns, so callers can treat every request the same
    // way and wait for a frame.
    for (const WebRequest& r : requests) EXPECT_FALSE(r.isDone());
    engine.Step(test::kFrameAt60);
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_TRUE(requests[i].isDone()) << cases[i].url;
        EXPECT_EQ(requests[i].error(), cases[i].error);
        EXPECT_LT(requests[i].progress(), 1.0f) << cases[i].url;
    }
    // Refused URLs are recorded too, so the count matches all the cases.
    EXPECT_EQ(engine.System<WebClient>().requestedUrls().size(), std::size(cases));
}

TEST(WebClient, DecodesImagesWithinTheSizeLimitOnly) {
    Engine engine;
    FakeWebTransport& fake = UseFake(engine);
    fake.Answer("/ok.png", {PngBytes(64, 32), "", 200, 0});
    // One pixel past the allowed side but a single row high, so the picture breaks the side limit
    // while its body stays small.
    fake.Answer("/wide.png", {PngBytes(kMaxDownloadedImageSide + 1, 1), "", 200, 0});
    fake.Answer("/text.png", {"<html>not a picture</html>", "", 200, 0});
    WebClient& web = engine.System<WebClient>();
    // The second argument asks for the body to be decoded as an image.
    WebRequest ok = web.Get("http://promo.test/ok.png", true);
    WebRequest wide = web.Get("http://promo.test/wide.png", true);
    WebRequest text = web.Get("http://promo.test/text.png", true);
    WebRequest missing = web.Get("http://promo.test/none.png", true);
    // Decoding takes an unknown number of frames, so the loop waits for all four requests but
    // gives up after 200.
    for (int i = 0; i < 200 && !(ok.isDone() && wide.isDone() && text.isDone() && missing.isDone()); ++i)
        engine.Step(test::kFrameAt60);  // decoding runs off the main thread
    ASSERT_TRUE(ok.image());
    EXPECT_EQ(ok.image()->width, 64);
    EXPECT_EQ(ok.image()->height, 32);
    // A picture too wide, a body that is no picture and a 404 end alike for the caller: done, with
    // no image and a reason in imageError.
    for (const WebRequest* r : {&wide, &text, &missing}) {
        ASSERT_TRUE(r->isDone()) << r->url();
        EXPECT_EQ(r->image(), nullptr) << r->url();
        EXPECT_FALSE(r->imageError().empty()) << r->url();
    }
    EXPECT_EQ(wide.progress(), 1.0f);  // the body came whole; only the picture is refused
}

}  // namespace
}  // namespace gw
