/*
 * Hands the X server a batch of display frames ahead of time through the Present extension. Ready
 * starts a batch and finds out which frame the screen is at, Add copies a changed part into a
 * server-side picture and notes its region, and Send queues one present per region, each for the
 * next frame number. All frames share the one picture, so it must stay in step with the window
 * until a fence reports that the server is done with it. Until then Ready refuses a new batch and
 * Follow copies later drawing into the picture.
 */
#include "shells/qt/XFrameQueue.h"

#include <xcb/present.h>
#include <xcb/sync.h>

#include <QGuiApplication>
#include <QImage>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>

#include "shells/qt/XWindowPut.h"

namespace slalom {

namespace {

using std::chrono::microseconds;

// xcb allocates replies with malloc, so they are released with free, not delete.
struct Free {
  void operator()(void* p) const { std::free(p); }
};

// The extension data belongs to xcb's own cache and must not be freed.
bool Offered(xcb_connection_t* connection, xcb_extension_t* extension) {
  const xcb_query_extension_reply_t* const offered = xcb_get_extension_data(connection, extension);
  return offered != nullptr && offered->present != 0;
}

// The versions this speaks; each extension is told once before it is used.
bool Introduced(xcb_connection_t* c) {
  // This comes first because xcb shuts down the whole connection, which Qt shares, when a request
  // names an extension the server lacks.
  if (!Offered(c, &xcb_present_id) || !Offered(c, &xcb_xfixes_id) || !Offered(c, &xcb_sync_id)) return false;
  const std::unique_ptr<xcb_present_query_version_reply_t, Free> present(
      xcb_present_query_version_reply(c, xcb_present_query_version(c, 1, 0), nullptr));
  const std::unique_ptr<xcb_xfixes_query_version_reply_t, Free> xfixes(
      xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 2, 0), nullptr));
  // Fences came with SYNC 3.1.
  const std::unique_ptr<xcb_sync_initialize_reply_t, Free> sync(
      xcb_sync_initialize_reply(c, xcb_sync_initialize(c, 3, 1), nullptr));
  // XFIXES has regions from version 2 on. For SYNC, 3.0 fails while 3.1 and 4.0 pass.
  return present != nullptr && xfixes != nullptr && xfixes->major_version >= 2 && sync != nullptr &&
         (sync->major_version > 3 || (sync->major_version == 3 && sync->minor_version >= 1));
}

std::vector<xcb_rectangle_t> Rectangles(const QRegion& region) {
  std::vector<xcb_rectangle_t> rects;
  for (const QRect& r : region) {
    rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                     static_cast<uint16_t>(r.height())});
  }
  return rects;
}

// The steady clock, in microseconds like the times Present reports, so that the two can be
// subtracted.
microseconds SinceBoot() {
  return std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

// Null when the program does not run on X or the server lacks one of the extensions.
std::unique_ptr<XFrameQueue> XFrameQueue::For(QWindow& window, const QImage& store) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
  xcb_connection_t* const connection = x11->connection();
  if (!Introduced(connection)) return nullptr;
  // A window XWindowPut::For took: 24-bit colour.
  return std::unique_ptr<XFrameQueue>(
      new XFrameQueue(connection, static_cast<xcb_window_t>(window.winId()), store.size(), 24));
}

XFrameQueue::XFrameQueue(xcb_connection_t* connection, xcb_window_t window, QSize size, uint8_t depth)
    : connection_(connection),
      window_(window),
      size_(size),
      picture_(xcb_generate_id(connection)),
      region_(xcb_generate_id(connection)),
      shown_(xcb_generate_id(connection)) {
  xcb_create_pixmap(connection_, depth, picture_, window_, static_cast<uint16_t>(size.width()),
                    static_cast<uint16_t>(size.height()));
  // Writes into the picture just created, so it has to be made after it and, in the destructor,
  // dropped before it.
  intoPicture_ = XWindowPut::Into(connection_, picture_, depth);
  xcb_xfixes_create_region(connection_, region_, 0, nullptr);
  // The fence starts untriggered; the last frame of a batch triggers it.
  xcb_sync_create_fence(connection_, window_, shown_, 0);
}

XFrameQueue::~XFrameQueue() {
  StopAsking();
  intoPicture_.reset();
  xcb_sync_destroy_fence(connection_, shown_);
  xcb_xfixes_destroy_region(connection_, region_);
  // The server keeps the picture for any frame still waiting.
  xcb_free_pixmap(connection_, picture_);
  xcb_flush(connection_);
}

// The picture has a fixed size and the presents a fixed window, so the queue fits no other window
// or store size.
bool XFrameQueue::Onto(const QWindow& window, const QImage& store) const {
  return static_cast<xcb_window_t>(window.winId()) == window_ && store.size() == size_;
}

// Starts a new batch, dropping regions added but not sent. The first call normally returns false,
// as it has just sent the question; a later call finds the answer.
bool XFrameQueue::Ready(std::chrono::milliseconds frameInterval) {
  frames_.clear();
  if (Waiting()) return false;
  ReadAnswers();
  // An answer older than a few frames, or from a server whose clock is not
  // ours, says nothing of the frame now.
  const auto since = SinceBoot() - frameAt_;
  // At 17 ms a frame, an answer more than 68 ms old is dropped and asked for again.
  if (known_ && (since < microseconds(0) || since > 4 * frameInterval)) known_ = false;
  if (!known_ && answers_ == nullptr) Ask();
  return known_;
}

// The answer comes on a queue of its own: Qt never sees it.
void XFrameQueue::Ask() {
  events_ = xcb_generate_id(connection_);
  answers_ = xcb_register_for_special_xge(connection_, &xcb_present_id, events_, nullptr);
  xcb_present_select_input(connection_, events_, window_, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
  // The new serial lets ReadAnswers tell the answer to this question from any other notice.
  xcb_present_notify_msc(connection_, window_, ++serial_, 0, 0, 0);
  xcb_flush(connection_);
}

void XFrameQueue::ReadAnswers() {
  if (answers_ == nullptr) return;
  // Polling does not block: with no answer yet, the loop ends and known_ stays as it was.
  while (xcb_generic_event_t* const event = xcb_poll_for_special_event(connection_, answers_)) {
    const auto* const notify = reinterpret_cast<const xcb_present_complete_notify_event_t*>(event);
    if (notify->event_type == XCB_PRESENT_EVENT_COMPLETE_NOTIFY && notify->kind == XCB_PRESENT_COMPLETE_KIND_NOTIFY_MSC &&
        notify->serial == serial_) {
      frame_ = notify->msc;
      frameAt_ = microseconds(static_cast<int64_t>(notify->ust));
      known_ = true;
    }
    std::free(event);
  }
  // No word of each frame shown: the frames queued need none.
  if (known_) StopAsking();
}

// Does nothing when no question is open, so the destructor can call it at any time.
void XFrameQueue::StopAsking() {
  if (answers_ == nullptr) return;
  xcb_present_select_input(connection_, events_, window_, 0);
  xcb_unregister_for_special_event(connection_, answers_);
  answers_ = nullptr;
}

void XFrameQueue::PutIntoPicture(const QImage& store, const QRegion& part) {
  for (const QRect& rect : part) intoPicture_->Put(store, rect);
}

void XFrameQueue::Add(const QImage& store, const QRegion& part) {
  PutIntoPicture(store, part);
  frames_.push_back(part);
}

// Returns 0 and queues nothing when the batch is empty or the screen's frame is unknown.
int XFrameQueue::Send(std::chrono::milliseconds frameInterval) {
  if (frames_.empty() || !known_) return 0;
  // The screen's frame now: the one answered, and as many more as have
  // gone by since (Ready made sure the two clocks agree).
  const int64_t since = (SinceBoot() - frameAt_).count();
  // At least 1, as it divides the time gone by.
  const int64_t interval = std::max<int64_t>(1, std::chrono::duration_cast<microseconds>(frameInterval).count());
  const int64_t gone = std::max<int64_t>(0, since / interval);
  // With frame 1000 answered 40 ms ago at 17 ms a frame, 2 more have gone by, so the batch starts
  // at 1003 and goes on with 1004.
  const uint64_t first = frame_ + static_cast<uint64_t>(gone) + 1;
  for (std::size_t k = 0; k < frames_.size(); ++k) {
    const std::vector<xcb_rectangle_t> rects = Rectangles(frames_[k]);
    // The server takes its own copy of the region with each frame.
    xcb_xfixes_set_region(connection_, region_, static_cast<uint32_t>(rects.size()), rects.data());
    const bool last = k + 1 == frames_.size();
    // The region limits what the frame draws. The fence goes with the last frame alone, since it
    // stands for the whole batch.
    xcb_present_pixmap(connection_, window_, picture_, ++serial_, XCB_NONE, region_, 0, 0, XCB_NONE, XCB_NONE,
                       last ? shown_ : XCB_NONE, XCB_PRESENT_OPTION_NONE, first + k, 0, 0, 0, nullptr);
  }
  xcb_flush(connection_);
  const int sent = static_cast<int>(frames_.size());
  waiting_ = true;
  // Five frames at 17 ms are due after 85 ms; before that, Waiting need not ask the server.
  lastDue_ = std::chrono::steady_clock::now() + frameInterval * sent;
  // The next batch has to ask for the screen's frame afresh.
  known_ = false;
  frames_.clear();
  return sent;
}

// Without this, a frame still queued would draw the picture's older content over what the window
// has shown since.
void XFrameQueue::Follow(const QImage& store, const QRegion& part) {
  if (Waiting()) PutIntoPicture(store, part);
}

// Past the due time each call costs a round trip to the server, until the fence is found
// triggered.
bool XFrameQueue::Waiting() {
  if (!waiting_ || std::chrono::steady_clock::now() < lastDue_) return waiting_;
  const std::unique_ptr<xcb_sync_query_fence_reply_t, Free> fence(
      xcb_sync_query_fence_reply(connection_, xcb_sync_query_fence(connection_, shown_), nullptr));
  // A server that cannot say has nothing to wait for.
  if (fence == nullptr || fence->triggered != 0) {
    waiting_ = false;
    // A fence stays triggered until reset; left so, it would report the next batch as done too
    // early.
    if (fence != nullptr) xcb_sync_reset_fence(connection_, shown_);
  }
  return waiting_;
}

}  // namespace slalom
