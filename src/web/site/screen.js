// SPDX-License-Identifier: GPL-2.0-or-later
// The game's screen on the canvas: the parts of the pictures the game draws, put
// where they belong, and the canvas sized to the space the page gives it.
import { PALETTE, SCREEN_HEIGHT_PX as HEIGHT, SCREEN_WIDTH_PX as WIDTH } from './game_facts.js';

export default (function () {
  const screen = { WIDTH, HEIGHT, framesShown: 0, lastImageAt_ms: 0 };
  let context = null;

  // The pictures are opaque, and a canvas that says so and is drawn apart from the
  // page's own frames (desynchronized) costs the browser half as much at each turn of
  // the cursor: nothing else of the page is laid out, painted or composited again.
  const CONTEXT_OPTIONS = { alpha: false, desynchronized: true };

  // The canvas holds the game's picture, black until the game draws.
  screen.prepare = () => {
    const canvas = document.getElementById('screen');
    [canvas.width, canvas.height] = [WIDTH, HEIGHT];
    context = canvas.getContext('2d', CONTEXT_OPTIONS);
    context.fillStyle = PALETTE[0];
    context.fillRect(0, 0, WIDTH, HEIGHT);
  };

  screen.showImage = (rgba, width, height, area) => {
    if (!context) context = document.getElementById('screen').getContext('2d', CONTEXT_OPTIONS);
    context.putImageData(new ImageData(rgba, width, height), 0, 0, area.x, area.y, area.width, area.height);
    screen.framesShown += 1;
    screen.lastImageAt_ms = performance.now();
  };

  // The screen takes the space the page's layout leaves it (page.css): beside or
  // under the keys, in the window or in full screen. A whole multiple of the PC's screen keeps every pixel square;
  // where the largest that fits leaves much of the space unused (or none fits, on a
  // phone) the screen takes all of it, each pixel still drawn in one colour of the
  // PC's palette, never smoothed (image-rendering: pixelated).
  const WHOLE_MULTIPLE_FILLS = 0.9;
  function scaleFor(availableWidth, availableHeight) {
    const fits = Math.min(availableWidth / WIDTH, availableHeight / HEIGHT);
    const whole = Math.floor(fits);
    return whole >= 1 && whole >= fits * WHOLE_MULTIPLE_FILLS ? whole : fits;
  }

  screen.fit = () => {
    const box = document.getElementById('screen-box');
    const canvas = document.getElementById('screen');
    // The box's own size, unrounded: a canvas a fraction wider than its box is squeezed
    // into it, and its pixels are then no longer all of one colour each.
    const space = box.getBoundingClientRect();
    const scale = scaleFor(Math.floor(space.width), Math.floor(space.height));
    const [width, height] = [Math.floor(WIDTH * scale), Math.floor(HEIGHT * scale)];
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    // Centred in its box, on whole pixels of the page: a canvas at a fraction of one is
    // drawn blended into its neighbours.
    const [left, top] = [space.left + window.scrollX, space.top + window.scrollY];
    canvas.style.marginLeft = Math.round(left + (space.width - width) / 2) - left + 'px';
    canvas.style.marginTop = Math.round(top + (space.height - height) / 2) - top + 'px';
  };

  return screen;
})();
