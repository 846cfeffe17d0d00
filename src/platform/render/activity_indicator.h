#pragma once
// The system activity indicator (AppServices::ShowActivityIndicator), drawn above every canvas as
// the large spinning wheel of phones: twelve spokes around the screen's centre, fading behind the
// brightest one, which steps round once a second on unscaled time (it turns during pause).
namespace gw {

class Engine;
struct RenderFrame;

void CollectActivityIndicator(Engine& engine, RenderFrame& frame);

}  // namespace gw
