#pragma once
// The page's side of the browser backend, in BrowserGlue.js. Texts cross as NUL-terminated UTF-8;
// what the page hands back in memory it allocated (a non-null char*) is the caller's to free.
#include <cstdint>

extern "C" {
// Canvas and drawing.
void pd_canvas_open();
int pd_canvas_fit();  // sizes the canvas to the page; 1 when its size changed
int pd_canvas_width();
int pd_canvas_height();
double pd_canvas_css_width();
double pd_canvas_css_height();
void pd_draw(const float* numbers, int count, const char* const* texts, std::uint32_t background);
void pd_measure(const char* text, int pixels, const char* language, float* sizeOut);
char* pd_capture_png(int* length);

// Web Audio.
int pd_audio_open();
int pd_audio_load(const char* bytes, int length);
int pd_audio_play(int clip, int loop, float volume);
void pd_audio_stop(int voice);
int pd_audio_playing(int voice);
void pd_audio_mute(int voice, int muted);

// Local storage: values are bytes, kept one per character.
char* pd_store_problem();
char* pd_store_get(const char* key, int* length);
char* pd_store_set(const char* key, const char* bytes, int length);  // the reason it was refused
void pd_store_remove(const char* key);

// The rest of the page.
int pd_clipboard(const char* text);
int pd_open_url(const char* url);
char* pd_language();
char* pd_machine_id();
char* pd_page_option(const char* name);
double pd_now();
void pd_answer_questions();
}
