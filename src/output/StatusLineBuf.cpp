#include "output/StatusLineBuf.h"

#include <utility>

namespace {
// Erases from the cursor to the end of the line.
const char* const kEraseToEnd = "\033[K";
}  // namespace

StatusLineBuf::StatusLineBuf(std::streambuf* out, std::size_t width,
                             std::function<std::string()> status)
    : out_(out), width_(width > 0 ? width : 80), status_(std::move(status)) {}

void StatusLineBuf::redraw() {
  hide();
  draw();
  out_->pubsync();
}

void StatusLineBuf::clear() {
  hide();
  on_ = false;
  out_->pubsync();
}

StatusLineBuf::int_type StatusLineBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof()))
    return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

std::streamsize StatusLineBuf::xsputn(const char* s, std::streamsize n) {
  hide();
  const std::streamsize written = out_->sputn(s, n);
  const std::string text(s, static_cast<std::size_t>(n));
  const std::size_t lineEnd = text.find_last_of("\r\n");
  if (lineEnd == std::string::npos)
    partial_ += text;
  else
    partial_ = text.substr(lineEnd + 1);
  return written;
}

int StatusLineBuf::sync() {
  if (!shown_)
    draw();
  return out_->pubsync();
}

void StatusLineBuf::hide() {
  if (!shown_)
    return;
  // Back to the start of the screen line and the unfinished text again: the
  // status goes, the run's text stays.
  const std::size_t column = partial_.size() % width_;
  const std::string again = "\r" + partial_.substr(partial_.size() - column) + kEraseToEnd;
  out_->sputn(again.data(), static_cast<std::streamsize>(again.size()));
  shown_ = false;
}

void StatusLineBuf::draw() {
  if (!on_ || shown_ || !status_)
    return;
  const std::size_t column = partial_.size() % width_;
  const std::string gap = column > 0 ? "  " : "";
  // The last column stays free: writing into it wraps some terminals.
  // A status cut short reads wrong; it waits for a shorter line instead.
  const std::string text = gap + status_();
  if (column + text.size() >= width_)
    return;
  out_->sputn(text.data(), static_cast<std::streamsize>(text.size()));
  shown_ = true;
}
