// The system clipboard (text), and an in-memory one for tests and headless runs.
#pragma once

#include <string>

namespace tirvo {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string GetText() = 0;
  virtual void SetText(const std::string& text) = 0;
};

class MemoryClipboard final : public Clipboard {
 public:
  std::string GetText() override { return m_Text; }
  void SetText(const std::string& text) override { m_Text = text; }

 private:
  std::string m_Text;
};

}  // namespace tirvo
